/*
 * Ties the game's activities together behind one object that other systems query for progress,
 * weapons in use and level status. The activities are shared pointers created once in the
 * constructor, and the idle activity is handed on to several of the others. Campaign position
 * supplies the overall progress value.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"
#include "game/foundation/ItemsCollection.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/LevelStatusInfo.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/VivadoviDailyActivity.h"
#include "game/missions/activities/WarehouseDailyActivity.h"
#include "game/missions/activities/IntelDailyActivity.h"
#include "game/missions/activities/RavenActivity.h"

#include <memory>
#include <vector>

namespace Grimward {

class Level;
class LevelCollection;
class Profile;
class Weapon;

// The activity hub: owns every activity of the meta game and the save section "levels".
// Reached as GameState::Activities.
class LevelManager {
public:
    explicit LevelManager(std::shared_ptr<Profile> profile);

    std::vector<std::shared_ptr<LevelCollection>> levelCollections;
    std::shared_ptr<MainDailyActivity> campaign;
    // Also held by the raven, Base Virav, challenges and Vivadovi activities, so replacing this
    // pointer would leave them on the old object.
    std::shared_ptr<IdleActivity> idle;
    std::shared_ptr<RavenActivity> raven;
    std::shared_ptr<BaseViravDailyActivity> baseVirav;
    std::shared_ptr<ChallengesDailyActivity> challenges;
    std::shared_ptr<VivadoviDailyActivity> vivadovi;
    std::shared_ptr<TowerDailyActivity> tower;
    std::shared_ptr<WarehouseDailyActivity> warehouse;
    std::shared_ptr<IntelDailyActivity> intel;
    // Counted in completed campaign levels; 4 is reached when the last level of act 1 is won.
    int baseViravUnlockedLevel = 4;
    int towerUnlockedLevel = 6;
    int vivadoviUnlockedLevel = 8;
    int challengesUnlockedLevel = 200;

    float progress() const;
    float userProgress() const;
    bool act1completed() const;

    // May list a weapon more than once when several runs carry it, and holds no null entries.
    std::vector<std::shared_ptr<Weapon>> GetGridWeapons() const;
    // Static, yet it reads the global profile and weapon list, so both must be loaded.
    static LevelStatusInfo GetLevelStatusInfo(const Level& level);
    std::shared_ptr<ItemsCollection> SimulateBattle(const std::shared_ptr<Level>& level);

    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);

    void DebugLogLevelData() const;
};

} // namespace Grimward
