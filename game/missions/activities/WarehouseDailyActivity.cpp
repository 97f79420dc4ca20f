/*
 * Runs a battle that can be repeated without limit. A level is built from three random species
 * picks and kept in m_level until it is completed, so a lost or abandoned run comes back with the
 * same rooms. StartMission checks the energy and opens the planning screen, whose chosen weapons
 * go to StartSelectedLevel and on to the fight.
 */
#include "game/missions/activities/WarehouseDailyActivity.h"

#include "game/foundation/BasicReward.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Price.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/BattleScreens.h"
#include "game/app/UI.h"

namespace Grimward {

WarehouseDailyActivity::WarehouseDailyActivity() : m_level(CreateLevel()) {}

std::shared_ptr<Level> WarehouseDailyActivity::CreateLevel() const {
    RoomSpeciesList rooms;
    // Without the species registry the room list stays empty, and the level is still built.
    if (GameState::Species) rooms = GameState::Species->TakeRandom(3);
    auto level = std::make_shared<Level>("Warehouse level", kTimeLimit, kHealthScale, std::move(rooms));
    level->reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, kCredits));
    level->requiredEnergy = std::make_shared<Price>(ItemType::yellowEnergy, 1);
    return level;
}

std::shared_ptr<Level> WarehouseDailyActivity::UpdateAndReturnLevel() {
    // Only a missing or completed level is replaced; otherwise callers share the one already held.
    if (!m_level || m_level->isCompleted()) m_level = CreateLevel();
    return m_level;
}

void WarehouseDailyActivity::StartMission() {
    auto level = UpdateAndReturnLevel();
    if (level->requiredEnergy && !level->requiredEnergy->chargeAvailable()) {
        UI::IncufficientCurrency(level->requiredEnergy->item().itemType);
        return;
    }
    // The callback captures this, so the activity must outlive the planning screen. A null set is
    // passed on as a default WeaponSet.
    BattleScreens::Plan(
        level, [this](std::shared_ptr<WeaponSet> set) { StartSelectedLevel(set ? *set : WeaponSet()); },
        nullptr, "");
}

void WarehouseDailyActivity::StartSelectedLevel(WeaponSet weaponSet) {
    EventManager::TriggerEvent(ZVEvent::WarehouseStarted);
    BattleScreens::Fight(m_level, weaponSet, this);
}

void WarehouseDailyActivity::OnLevelCompleted(MissionResults) {
    // On a win the battle screen has already marked the level completed and paid it.
}

} // namespace Grimward
