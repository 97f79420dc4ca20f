#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Grimward {

class Weapon;

// Lifetime counters of play, fed only by the event bus; saved in the section "stats".
class Statistic : public Behaviour {
public:
    using Counters = std::vector<std::pair<std::string, int>>; // in insertion order, as saved

    std::vector<ItemType> trackCurrencies = {ItemType::crystals};

    // The component in the loaded scenes, set up on first use; null (after a log line) when there is none.
    static Statistic* instance();
    static void InitInstance() {}

    static int GetValue(const std::string& key);
    static void Add(const std::string& key, int v);
    static void Replace(const std::string& key, int v);
    static bool IsTracking(ItemType type);

    static JSONNode GetObjectJSON();
    static void LoadObjectFromJSON(const JSONNode& node);

    // Handlers.
    void GameStarted() { AddValue("totalSessions", 1); }
    void ChapterCompleted() { AddValue("chapter_completed", 1); }
    void CampaignLevelCompleted() { AddValue("campaign_level_completed", 1); }
    void TowerLevelCompleted() { AddValue("tower_levels_completed", 1); }
    void VivadoviLevelCompleted() { AddValue("vivadovi_levels_completed", 1); }
    void ChallengeLevelCompleted() { AddValue("challenges_levels_completed", 1); }
    void Earn(ItemType type, int amount);
    void Spend(ItemType type, int amount);
    void IdleCollected(ItemType type, int amount);
    // The weapon counters read the weapon; defined in game/arsenal/FoundationArsenal.cpp.
    void WeaponAquired(std::shared_ptr<Weapon> weapon);
    void WeaponMerged(std::shared_ptr<Weapon> weapon);
    void WeaponUpgraded(std::shared_ptr<Weapon> weapon);

    std::optional<Counters> statisticDB;

protected:
    void OnDestroy() override;

private:
    void SetUp();
    void AddValue(const std::string& key, int v);
    int Value(const std::string& key) const;
    void ReplaceValue(const std::string& key, int v);

    static inline Ref<Statistic> m_instance;
};

} // namespace Grimward
