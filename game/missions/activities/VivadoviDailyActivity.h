#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponSet.h"
#include "game/foundation/Price.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/activities/MapActivity.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class ITimeToRewardConverter;
class Level;
class RewardContainer;
class TheHiveGrid;
class Weapon;
class ZVTimer;

// Nine hidden-hex gates a day; the tier rises after a day on which all nine were cleared.
// Reached as GameState::Activities->vivadovi.
class VivadoviDailyActivity : public MapActivity, public CombatActivity {
public:
    static constexpr int kRestoreCrystals = 29;
    static constexpr const char* kRestoreSpendName = "vivadoviWeaponRestore";
    static constexpr const char* kAllCompletedMessage = "All levels have been completed";

    VivadoviDailyActivity(int unlockedLevel, std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter);
    ~VivadoviDailyActivity() override;

    std::shared_ptr<ZVTimer> timer;
    Event<> onReset;
    std::shared_ptr<Level> level;
    std::shared_ptr<TheHiveGrid> grid;
    int tier = 1;
    // Beyond this tier the recommended power passes any saved figure the game accepts.
    static constexpr int kMaxTier = 100;
    int completedLevels = 0;
    std::vector<std::shared_ptr<Weapon>> usedWeapons;
    // Rested weapons the catalogue could not describe, kept until the day's reset.
    std::vector<JSONNode> heldUsedWeapons;
    int maxLevels = 9;

    bool vivadoviCompleted() const { return completedLevels >= maxLevels; }
    std::string mapDescription() const override;

    void StartMission();
    void OnGridCompleted();
    std::shared_ptr<RewardContainer> GetReward(int level) const;
    void RemoveUsedWeapon(std::shared_ptr<Weapon> weapon);
    std::vector<std::shared_ptr<Weapon>> GetGridWeapons() const;
    bool RestoreWeapon(const std::shared_ptr<Weapon>& weapon);
    // The daily timer's callback.
    void Reset();

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weaponSet) override;

    const std::shared_ptr<WeaponSet>& lastSelectedWeapon() const { return m_lastSelectedWeapon; }

    // The used-weapon list's save form, shared with Base Virav: [{"shardType", "power"}]. Reading
    // takes the first owned weapon of that model and power; an entry with no match is dropped, but
    // one whose model the registry holds aside for want of its catalogue row goes to `held`, which is
    // written back after the weapons, unchanged.
    static JSONNode UsedWeaponsJSON(const std::vector<std::shared_ptr<Weapon>>& weapons,
                                    const std::vector<JSONNode>& held);
    static std::vector<std::shared_ptr<Weapon>> ReadUsedWeapons(const JSONNode& array,
                                                                std::vector<JSONNode>& held);

protected:
    void OnUnlock() override;
    void LoadFromJSON(const JSONNode& node) override;
    void SaveToJSON(JSONNode& node) const override;

private:
    void UpdateLevel();
    void BuildLevelDescriptor();
    void SubscribeGrid();
    void UnsubscribeGrid();
    void CountGate();

    Price m_restorePrice{ItemType::crystals, kRestoreCrystals};
    std::shared_ptr<WeaponSet> m_lastSelectedWeapon;
    std::shared_ptr<ITimeToRewardConverter> m_timeToRewardConverter;
    bool m_weaponRemovedSubscribed = false;
    // The run whose completion event is being raised: its event must outlive the call.
    std::shared_ptr<TheHiveGrid> m_completedGrid;
};

} // namespace Grimward
