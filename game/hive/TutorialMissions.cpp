/*
 * Builds the ready-made Level for a tutorial room from the run's required DPS and two choices, the
 * enemy and whether the room is final. Everything else, the reward included, is the same for both.
 */
#include "game/hive/TutorialMissions.h"

#include "game/foundation/BasicReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

namespace Grimward::TutorialMissions {

std::shared_ptr<Level> Build(const TheHiveGrid& run, Room room, bool final) {
    auto species = room == Room::Zombie ? SpeciesDB::Zombie : SpeciesDB::Dog;
    auto level = std::make_shared<Level>("TheHiveLevel0", 0.0f, 1.0f, RoomSpeciesList{SpeciesRoom{species}});
    level->requiredPlayerDamage = 0.1f;
    level->enemyDamageScale = -1.0f;
    level->speciesCountScale = 1.0f;
    // The run must have its combat manager before a mission is built, because it is read here
    // without a check.
    level->requiredDPS = run.combatManager->requiredDPS;
    level->startRoom = "StartRoomHive";
    if (final) {
        level->name = "The Hive // Final Room";
        level->endRoom = "EndRoomHiveFinal";
    } else {
        // The number is fixed, so the name reads "Room 0" wherever the room stands.
        level->name = "The Hive // Room " + std::to_string(0);
        level->endRoom = "EndRoomHive";
    }
    level->invincibleHero = true;
    auto reward = std::make_shared<RewardContainer>();
    reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, 100));
    reward->AddReward(std::make_shared<BasicReward>(ItemType::weaponXP, 25));
    level->SetReward(reward);
    return level;
}

} // namespace Grimward::TutorialMissions
