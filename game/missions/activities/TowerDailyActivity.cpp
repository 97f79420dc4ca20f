/*
 * Runs an endless climb in which the state is the floor number, a Level descriptor and a grid run.
 * UpdateLevel() builds descriptor and grid for the current floor, StartMission() shows the grid,
 * and its completion event leads through OnGridCompleted() to NextFloor(), which raises the floor,
 * rebuilds both and saves. A won fight reported to OnLevelCompleted() takes the same step. Loading
 * restores the saved run instead of rolling a new one.
 */
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/foundation/JSONUtils.h"

#include "game/arsenal/Weapon.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TreeHiveGridConstructor.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/BattleScreens.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr int kPowerBase = 50;
constexpr int kRooms = 3;
constexpr int kLongFloorEvery = 5;

std::string FloorName(int floor) {
    return "Argent Tower // Floor " + std::to_string(floor);
}

// Nearest whole number, halves to even (the rounding of the reward curve).
int RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, so halves go to even under the default one: 2.5
    // gives 2.
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

TowerDailyActivity::TowerDailyActivity(int unlockedLevel) : MapActivity(unlockedLevel) {}

TowerDailyActivity::~TowerDailyActivity() {
    UnsubscribeGrid();
    if (m_weaponRemovedSubscribed)
        EventManager::onWeaponRemoved.Remove(this, &TowerDailyActivity::RemoveWeapon);
}

std::string TowerDailyActivity::mapDescription() const {
    return "FLOOR " + std::to_string(tier);
}

void TowerDailyActivity::OnUnlock() {
    UpdateLevel();
    if (!m_weaponRemovedSubscribed) {
        EventManager::onWeaponRemoved.Add(this, &TowerDailyActivity::RemoveWeapon);
        m_weaponRemovedSubscribed = true;
    }
}

int TowerDailyActivity::GridLength(int floor) {
    return floor % kLongFloorEvery == 0 ? 8 : 7;
}

// Floor 40 as an example: crystals are 1 * 10 + 20 = 30, doubled to 60 as a fifth floor; credits
// are round(126.25) * 100 + 1000 = 13600; metal is 10; elite shards are 10. Integer division makes
// crystals, metal and shards grow in steps.
std::shared_ptr<RewardContainer> TowerDailyActivity::TowerReward(int floor) {
    auto reward = std::make_shared<RewardContainer>();
    int crystals = (floor / 40) * 10 + 20;
    if (floor % 5 == 0) crystals *= 2;
    int credits = 0;
    if (floor <= 100) {
        // Single precision, as the curve was tuned with it.
        const float curve = std::pow(static_cast<float>(floor) / 100.0f, 1.9f) * 720.0f;
        credits = RoundHalfEven(curve) * 100 + 1000;
    } else {
        // Carries on from the curve above: floor 100 pays 73000 and floor 101 pays round(79.3) *
        // 1000 = 79000.
        credits = RoundHalfEven((floor - 100) * 7.3 + 72) * 1000;
    }
    const int metal = std::max((floor / 25) * 5 + 5, 10);
    reward->AddReward(std::make_shared<BasicReward>(ItemType::crystals, crystals));
    reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, credits));
    reward->AddReward(std::make_shared<BasicReward>(ItemType::metal, metal));
    if (floor % 10 == 0)
        reward->AddReward(std::make_shared<BasicReward>(ItemType::eliteShards, (floor / 100) * 10 + 10));
    else
        reward->AddReward(std::make_shared<BasicReward>(ItemType::rareShards, (floor / 60) * 5 + 5));
    return reward;
}

void TowerDailyActivity::BuildLevelDescriptor() {
    RoomSpeciesList rooms;
    if (GameState::Species) rooms = GameState::Species->TakeRandom(kRooms);
    auto floorLevel =
        std::make_shared<Level>("Tower", 0.0f, static_cast<float>(tier + kPowerBase), std::move(rooms));
    floorLevel->name = FloorName(tier);
    floorLevel->SetReward(TowerReward(tier));
    level = std::move(floorLevel);
}

// The descriptor comes first because the grid takes its reward from level. The old grid is left
// before the pointer is replaced, since UnsubscribeGrid() works on whatever `grid` holds.
void TowerDailyActivity::UpdateLevel() {
    BuildLevelDescriptor();
    UnsubscribeGrid();
    grid = std::make_shared<TreeHiveGridConstructor>(std::string("T").append(std::to_string(tier)),
                                                     FloorName(tier), GridLength(tier),
                                                     static_cast<float>(tier + kPowerBase));
    SubscribeGrid();
    grid->CreateGrid();
    grid->SetReward(level->reward);
}

void TowerDailyActivity::SubscribeGrid() {
    if (grid) grid->onGridCompleted.Add(this, &TowerDailyActivity::OnGridCompleted);
}

void TowerDailyActivity::UnsubscribeGrid() {
    if (grid) grid->onGridCompleted.Remove(this, &TowerDailyActivity::OnGridCompleted);
}

void TowerDailyActivity::StartMission() {
    // An unfinished run is shown again as it stands; only a missing or completed one is rebuilt.
    if (!grid || grid->completed) UpdateLevel();
    BattleScreens::ShowHive(grid);
}

void TowerDailyActivity::NextFloor() {
    ++tier;
    UpdateLevel();
    EventManager::TriggerEvent(ZVEvent::TowerLevelCompleted);
    GameState::SaveProfile();
}

void TowerDailyActivity::OnGridCompleted() {
    UnsubscribeGrid();
    // NextFloor() replaces `grid`, so the finished run is kept here first.
    m_completedGrid = grid;
    NextFloor();
}

void TowerDailyActivity::RemoveWeapon(std::shared_ptr<Weapon> weapon) {
    // The loadout copied at the last start would otherwise go on holding the removed weapon.
    if (m_lastSelectedWeapon) m_lastSelectedWeapon->RemoveWeapon(weapon);
}

// Null slots are dropped; without a run in progress or its combat manager the list is empty.
std::vector<std::shared_ptr<Weapon>> TowerDailyActivity::GetGridWeapons() const {
    std::vector<std::shared_ptr<Weapon>> weapons;
    if (!grid || grid->completed || !grid->combatManager) return weapons;
    const auto& carried = grid->combatManager->equippedWeapons;
    if (!carried) return weapons;
    for (const auto& weapon : *carried)
        if (weapon) weapons.push_back(weapon);
    return weapons;
}

void TowerDailyActivity::StartSelectedLevel(WeaponSet weaponSet) {
    m_lastSelectedWeapon = std::make_shared<WeaponSet>(weaponSet);
    EventManager::TriggerEvent(ZVEvent::TowerStarted);
    BattleScreens::Fight(level, weaponSet, this);
}

void TowerDailyActivity::OnLevelCompleted(MissionResults results) {
    // Any other outcome leaves the floor and its run as they were.
    if (results.status != MissionStatus::Win) return;
    NextFloor();
}

void TowerDailyActivity::SaveToJSON(JSONNode& node) const {
    node["tier"] = tier;
    if (grid) node["grid"] = grid->GetObjectJSON();
}

void TowerDailyActivity::LoadFromJSON(const JSONNode& node) {
    // Floor 0 or below is no floor of the tower.
    tier = JSONUtils::SavedInt(node, "tier", 1, kMaxTier, 1);
    // Unlocking has already built and subscribed a fresh run; it is released here before the saved
    // one takes its place. A save with no usable grid leaves `grid` null, and StartMission()
    // builds the run later.
    UnsubscribeGrid();
    grid.reset();
    if (ExtMethods::KeyExist(node, "grid")) {
        auto loaded = std::make_shared<TreeHiveGridConstructor>(node["grid"]);
        if (loaded->playable()) {
            grid = std::move(loaded);
            SubscribeGrid();
        } else {
            Debug::LogError("Tower: the saved run has no cells; a new one is built");
        }
    }
    BuildLevelDescriptor();
    // The saved run's own reward replaces the computed one, so the descriptor and the run keep
    // sharing one container.
    if (grid && grid->reward && !grid->reward->reward.empty()) level->SetReward(grid->reward);
}

} // namespace Grimward
