#pragma once
#include "game/Prelude.h"
#include "game/foundation/IGameProgress.h"
#include "game/foundation/IUpgradeable.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Rank.h"
#include "game/foundation/UpgradeCounter.h"

#include "engine/json/JSONNode.h"

#include <memory>

namespace Grimward {

class EquippedWeapons;
class ModInventory;
class ProfileLootboxes;

// The player's own state: inventory, level, rank, energy cap and campaign progress.
class Profile : public IUpgradeable, public IGameProgress, public IUpdateProgress {
public:
    static constexpr float playerSpeed = 8.0f;
    static constexpr int kFirstLevel = 1;
    static constexpr int kLevelCap = 85;
    static constexpr int kBaseEnergy = 20;
    static constexpr const char* kLevelTable = "Configs/level";

    Profile();

    std::shared_ptr<Rank> rank;
    std::shared_ptr<ItemManager> inventory;
    std::shared_ptr<ModInventory> modInventory;
    std::shared_ptr<EquippedWeapons> equippedWeapons;
    std::shared_ptr<ProfileLootboxes> lootboxes;
    int currentAct = 0;

    int level() const override { return m_level->level(); }
    // 0 when "Configs/level" gave no rows: no step has a price then.
    int nextLevelXP() const;
    int maxEnergy() const { return m_baseEnergy; }
    const UpgradeCounter& levelCounter() const { return *m_level; }

    int gameProgress() const override { return m_progress; }
    void SetProgress(int progress) override;

    void InitNewGameValues() {}
    void PlayerLevelUpgrade();

    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);

private:
    static std::vector<Price> ReadLevelPrices();
    // The mods, the loadout and the crate slots: made, saved ("equippedWeapons", "lootboxSlots")
    // and loaded in game/arsenal/FoundationArsenal.cpp, where their types live.
    void MakeArsenalParts();
    void WriteArsenalParts(JSONNode& node) const;
    void ReadArsenalParts(const JSONNode& node);

    std::unique_ptr<UpgradeCounter> m_level;
    int m_baseEnergy = kBaseEnergy;
    int m_progress = 0;
};

} // namespace Grimward
