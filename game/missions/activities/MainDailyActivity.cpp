/*
 * Moves the player through the campaign and builds what has to be played at each position.
 * actIndex and levelIndex are the state that the rest derives from: the level's uid, its reward,
 * its difficulty and the size of its run. StartMission leads either to a direct battle for the
 * opening levels or to a grid run, and a win in either one raises levelIndex and ends in
 * RecordLevelCompleted, which publishes progress and saves. When an act's levels are used up, the
 * position waits one past the end until StartNextAct moves on.
 */
#include "game/missions/activities/MainDailyActivity.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/foundation/Profile.h"
#include "game/story/StoryManager.h"

#include "engine/core/Debug.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/IGameProgress.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/DynamicHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TutorialBasicGridConstructor.h"
#include "game/hive/TutorialRoomsGridConstructor.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/BattleScreens.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
constexpr float kTutorialGridDPS = 20;
constexpr int kTutorialGridReward = 100;
constexpr float kLevelTimeLimit = 23;
constexpr int kGeneratedRooms = 3;
constexpr float kHealthGrowth = 1.027f;
constexpr float kHardHealthFactor = 1.05f;
constexpr int kMaxTimeBonus = 18;
constexpr int kMaxGrowingLength = 7;
constexpr int kHardGridLength = 8;
constexpr int kGridPowerBase = 50;

struct EarlyReward {
    int credits, weaponXP, metal;
};
// Rewards of the first five levels, by progress before the level.
constexpr EarlyReward kEarlyRewards[] = {
    {10, 10, 10}, {4000, 2000, 20}, {2000, 1000, 15}, {4000, 2000, 20}, {1000, 500, 10}};

// Both tutorial runs pay this when finished, in place of the reward that GetReward gives for their
// position.
std::shared_ptr<RewardContainer> TutorialGridReward() {
    auto reward = std::make_shared<RewardContainer>();
    reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, kTutorialGridReward));
    reward->AddReward(std::make_shared<BasicReward>(ItemType::weaponXP, kTutorialGridReward));
    return reward;
}
} // namespace

// Entry 0 of the act table is a filler so that actIndex can be used as the index directly.
// UpdateLevel reads both tables and the progress pointer is set before it, so it must stay in the
// body.
MainDailyActivity::MainDailyActivity(std::shared_ptr<IUpdateProgress> gameProgress)
    : actLevelsCount{0, 4, 20, 20, 20, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, hardLevels{4,  8,  12, 16,
                                                                                               20, 24, 28, 32,
                                                                                               36, 40},
      m_gameProgress(std::move(gameProgress)) {
    UpdateLevel();
    EventManager::onWeaponRemoved.Add(this, &MainDailyActivity::RemoveWeapon);
}

// Both events hold a pointer to this object. The grid is shared and can outlive it, so its handler
// has to go too.
MainDailyActivity::~MainDailyActivity() {
    UnsubscribeGrid();
    EventManager::onWeaponRemoved.Remove(this, &MainDailyActivity::RemoveWeapon);
}

// The same list serves each act, so level 4 is hard in act 1 as well as in act 2. Acts with 20
// levels simply never reach the higher entries.
bool MainDailyActivity::isHard() const {
    return std::find(hardLevels.begin(), hardLevels.end(), levelIndex) != hardLevels.end();
}

int MainDailyActivity::totalLevels() const {
    int total = 0;
    for (int count : actLevelsCount) total += count;
    return total;
}

// Sums the acts before the current one and adds the finished levels of this one. Act 3 level 5
// gives 4 + 20 + 4 = 28.
int MainDailyActivity::totalCompletedLevels() const {
    int completed = 0;
    for (int act = 1; act < actIndex && act < static_cast<int>(actLevelsCount.size()); ++act)
        completed += actLevelsCount[act];
    return completed + levelIndex - 1;
}

// An act outside the table counts as having 0 levels, which keeps the lookup in range and makes
// actProgress return 0 instead of dividing by zero.
int MainDailyActivity::currentActLevelsCount() const {
    return actIndex >= 0 && actIndex < static_cast<int>(actLevelsCount.size()) ? actLevelsCount[actIndex] : 0;
}

float MainDailyActivity::actProgress() const {
    const int count = currentActLevelsCount();
    return count > 0 ? static_cast<float>(levelIndex - 1) / static_cast<float>(count) : 0.0f;
}

float MainDailyActivity::campaignProgress() const {
    return static_cast<float>(totalCompletedLevels()) / static_cast<float>(totalLevels());
}

// Uses the same square root curve as LevelManager::userProgress, so 126 of 504 levels reads as
// 0.5.
float MainDailyActivity::playersBeated() const {
    return std::sqrt(campaignProgress());
}

// Act 2 level 3 becomes "CA2L3". OnGridCompleted builds the same form for the story's quest, so
// the two must change together.
std::string MainDailyActivity::LevelUid() const {
    return "CA" + std::to_string(actIndex) + "L" + std::to_string(levelIndex);
}

std::string MainDailyActivity::LevelName() const {
    return "Campaign // Act " + std::to_string(actIndex) + " Level " + std::to_string(levelIndex);
}

// n is the number of levels completed before this one. The first five use the fixed table and
// ignore hard. Later ones grow by formula without metal: n = 60 on a hard level gives (600 + 1800)
// * 2 = 4800 credits and (20 * 10 + 900) * 2 = 2200 weapon XP.
std::shared_ptr<RewardContainer> MainDailyActivity::GetReward(int n, bool hard) const {
    auto reward = std::make_shared<RewardContainer>();
    if (n >= 0 && n < static_cast<int>(std::size(kEarlyRewards))) {
        const EarlyReward& early = kEarlyRewards[n];
        reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, early.credits));
        reward->AddReward(std::make_shared<BasicReward>(ItemType::weaponXP, early.weaponXP));
        reward->AddReward(std::make_shared<BasicReward>(ItemType::metal, early.metal));
        return reward;
    }
    const int factor = hard ? 2 : 1;
    reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, (10 * n + 1800) * factor));
    reward->AddReward(
        std::make_shared<BasicReward>(ItemType::weaponXP, (20 * std::max(0, n - 50) + 900) * factor));
    return reward;
}

// Rebuilds m_level for the current position and does not touch the grid. The first five levels
// have fixed rooms and a time limit of 0, and later ones draw their rooms at random, so calling
// this again can change the species.
void MainDailyActivity::UpdateLevel() {
    const int n = totalCompletedLevels();
    auto reward = GetReward(n, isHard());
    const auto& Zombie = SpeciesDB::Zombie;
    const auto& Dog = SpeciesDB::Dog;
    const auto& Minigunner = SpeciesDB::Minigunner;
    const std::string uid = LevelUid();

    std::shared_ptr<Level> level;
    std::string customLevel;
    if (actIndex == 1 && levelIndex == 1) {
        level = std::make_shared<Level>(uid, 0.0f, 1.1f, RoomSpeciesList{{Zombie}});
        customLevel = "Level1";
    } else if (actIndex == 1 && levelIndex == 2) {
        level = std::make_shared<Level>(uid, 0.0f, 1.1f, RoomSpeciesList{{Dog}, {Zombie}});
        customLevel = "Level2";
    } else if (actIndex == 1 && levelIndex == 3) {
        level = std::make_shared<Level>(uid, 0.0f, 1.0f, RoomSpeciesList{{Dog}, {Minigunner}, {Zombie}});
    } else if (actIndex == 1 && levelIndex == 4) {
        level = std::make_shared<Level>(uid, 0.0f, 1.0f, RoomSpeciesList{{Dog}, {Minigunner}, {Zombie}});
        customLevel = "Level4";
    } else if (actIndex == 2 && levelIndex == 1) {
        level = std::make_shared<Level>(uid, 0.0f, 1.0f, RoomSpeciesList{{Minigunner}, {Dog}, {Zombie}});
    } else {
        // Health compounds by 2.7% per completed level. Act 2 level 4 has n = 7 and is hard, so it
        // gets about 1.205 * 1.05 = 1.265.
        float health = std::pow(kHealthGrowth, static_cast<float>(n));
        if (isHard()) health *= kHardHealthFactor;
        RoomSpeciesList rooms;
        // Without the database the level is still built, just with no rooms, so m_level is not
        // left null.
        if (GameState::Species)
            rooms = GameState::Species->TakeRandom(kGeneratedRooms);
        else
            Debug::LogError("No species database for campaign level " + uid);
        level = std::make_shared<Level>(uid, kLevelTimeLimit, health, std::move(rooms));
        // The bonus shrinks by one for each completed level: 11 at n = 7 and 0 from n = 18 on.
        level->timeBonus = static_cast<float>(std::max(0, kMaxTimeBonus - n));
    }
    // Covers the four real levels of act 1. Position 5, where the finished act waits, gets a
    // generated level without these aids.
    if (actIndex == 1 && levelIndex <= actLevelsCount[1]) {
        level->infiniteAmmo = true;
        level->invincibleHero = true;
        level->suppressWinScreen = true;
    }
    level->customLevel = customLevel;
    level->name = LevelName();
    level->SetReward(reward);
    m_level = level;
}

void MainDailyActivity::SubscribeGrid() {
    if (m_grid) m_grid->onGridCompleted.Add(this, &MainDailyActivity::OnGridCompleted);
}

void MainDailyActivity::UnsubscribeGrid() {
    if (m_grid) m_grid->onGridCompleted.Remove(this, &MainDailyActivity::OnGridCompleted);
}

void MainDailyActivity::StartMission() {
    // A finished act waits for StartNextAct: a run built now would stand past the act's end.
    if (actCompleted()) return;
    // The opening levels are fought directly and never create a grid.
    if (actIndex == 1 && levelIndex <= kStoryBattleLevels) {
        StartStoryLevel();
        return;
    }
    // An unfinished run is shown again as it was; a new one is built only if there is none or the
    // last is complete.
    if (!m_grid || m_grid->completed) CreateNewGrid();
    if (m_grid) BattleScreens::ShowHive(m_grid);
}

void MainDailyActivity::CreateNewGrid() {
    // A run that is replaced mid-way must no longer advance the campaign.
    UnsubscribeGrid();
    // Levels 3 and 4 of act 1 use hand-made tutorial grids. In each branch combatManager is
    // touched only after CreateGrid.
    if (actIndex == 1 && levelIndex == 4) {
        m_grid = std::make_shared<TutorialRoomsGridConstructor>(LevelUid(), LevelName(), 1, kTutorialGridDPS);
        m_grid->SetReward(TutorialGridReward());
        SubscribeGrid();
        m_grid->CreateGrid();
        m_grid->combatManager->invincibility = true;
        return;
    }
    if (actIndex == 1 && levelIndex == 3) {
        m_grid = std::make_shared<TutorialBasicGridConstructor>(LevelUid(), LevelName(), 1, kTutorialGridDPS);
        m_grid->SetReward(TutorialGridReward());
        SubscribeGrid();
        m_grid->CreateGrid();
        // A fixed loadout replaces the player's own. The three slots left null are skipped by
        // GetGridWeapons.
        std::vector<std::shared_ptr<Weapon>> weapons(5);
        weapons[0] = WeaponManager::GetWeapon(ItemType::w_assault01);
        weapons[1] = WeaponManager::GetWeapon(ItemType::w_pistol01);
        m_grid->combatManager->SetWeapons(weapons);
        m_grid->combatManager->disablePerks = true;
        m_grid->combatManager->invincibility = true;
        return;
    }
    const int n = totalCompletedLevels();
    // Length follows progress up to 7 and then holds, with hard levels one longer. n = 4 gives 4,
    // n = 8 gives 7, and the hard act 2 level 8 with n = 11 gives 8. Level 4 of act 2 is hard but
    // has n = 7, so it still gets 7.
    const int length = n <= kMaxGrowingLength ? n : (isHard() ? kHardGridLength : kMaxGrowingLength);
    m_grid = std::make_shared<DynamicHiveGridConstructor>(LevelUid(), LevelName(), length,
                                                          static_cast<float>(n + kGridPowerBase));
    m_grid->SetReward(GetReward(n, isHard()));
    SubscribeGrid();
    m_grid->CreateGrid();
    // Extra ammo eases the first two runs after the tutorials, and later runs get no multiplier
    // here.
    if (actIndex == 2 && levelIndex == 1) m_grid->combatManager->SetAmmoMultiplier(1.5f);
    if (actIndex == 2 && levelIndex == 2) m_grid->combatManager->SetAmmoMultiplier(1.2f);
}

// Callers must raise levelIndex first, because the progress published here counts the level just
// won. Saving comes last so that it includes what the event listeners changed.
void MainDailyActivity::RecordLevelCompleted() {
    EventManager::TriggerEvent(ZVEvent::CampaignLevelCompleted);
    if (m_gameProgress) m_gameProgress->SetProgress(totalCompletedLevels());
    // True once the last level is won: in act 2 levelIndex is then 21 against 20 levels.
    if (levelIndex > currentActLevelsCount()) EventManager::TriggerEventActCompleted(actIndex);
    GameState::SaveProfile();
}

// Unsubscribing first keeps the same run from advancing the campaign twice. The cinematic must be
// queued before levelIndex moves, since it is named after the level just finished.
void MainDailyActivity::OnGridCompleted() {
    UnsubscribeGrid();
    // The story's quest named after the finished level ("CA" act "L" level) plays at the hub.
    if (GameState::ME && GameState::ME->storyManager)
        GameState::ME->storyManager->QueueCinematic("CA" + std::to_string(actIndex) + "L" +
                                                    std::to_string(levelIndex));
    ++levelIndex;
    RecordLevelCompleted();
}

// Skips a level by dropping its run. It records progress as a win does but queues no cinematic.
void MainDailyActivity::ForceIncrementProgress() {
    UnsubscribeGrid();
    m_grid.reset();
    ++levelIndex;
    RecordLevelCompleted();
}

// Progress is not published again because the total stays the same: act 2 at position 21 and act 3
// at level 1 both count 24 completed levels.
void MainDailyActivity::StartNextAct() {
    // There is no act after the last one: the campaign then stays completed.
    if (actIndex >= totalActs()) return;
    ++actIndex;
    EventManager::TriggerEvent(ZVEvent::ChapterCompleted);
    levelIndex = 1;
    UpdateLevel();
    GameState::SaveProfile();
}

// The chosen set is remembered before the fight, and passing this lets the battle report back to
// the campaign.
void MainDailyActivity::StartSelectedLevel(WeaponSet weaponSet) {
    m_lastSelectedWeapon = weaponSet;
    EventManager::TriggerEvent(ZVEvent::CampaignStarted);
    if (m_level) BattleScreens::Fight(m_level, m_lastSelectedWeapon, this);
}

// Loading and ForceIncrementProgress move the position without rebuilding m_level, so its uid is
// compared here and a stale level is replaced.
void MainDailyActivity::StartStoryLevel() {
    // The first two levels are the opening's battles and no run is built for them; a player who
    // stands here without the opening (it never ran) fights the level's own battle, whose win moves
    // the campaign on. A growing run here would have length 0 and a power no starting weapon meets.
    if (!m_level || m_level->uid != LevelUid()) UpdateLevel();
    WeaponSet loadout;
    if (GameState::profile && GameState::profile->equippedWeapons)
        for (int i = 0; i < WeaponSet::kSlots; ++i)
            loadout.weaponSet[std::size_t(i)] = GameState::profile->equippedWeapons->GetEquippedWeapon(i);
    StartSelectedLevel(loadout);
}

// Anything but a win leaves the position alone. The level is rebuilt before recording so that
// event listeners already find the next one in level().
void MainDailyActivity::OnLevelCompleted(MissionResults results) {
    if (results.status != MissionStatus::Win) return;
    ++levelIndex;
    UpdateLevel();
    RecordLevelCompleted();
}

// Reports the weapons tied up in an unfinished run; a completed run or one without a loadout
// yields an empty list.
std::vector<std::shared_ptr<Weapon>> MainDailyActivity::GetGridWeapons() const {
    std::vector<std::shared_ptr<Weapon>> weapons;
    if (!m_grid || m_grid->completed) return weapons;
    const auto& carried = m_grid->combatManager->equippedWeapons;
    if (!carried) return weapons;
    for (const auto& weapon : *carried)
        if (weapon) weapons.push_back(weapon);
    return weapons;
}

// Runs when a weapon is removed from the game, so the remembered selection does not keep holding
// it.
void MainDailyActivity::RemoveWeapon(std::shared_ptr<Weapon> weapon) {
    m_lastSelectedWeapon.RemoveWeapon(weapon);
}

void MainDailyActivity::SetLastSelected(const std::vector<std::shared_ptr<Weapon>>& weapons) {
    m_lastSelectedWeapon = WeaponSet(weapons);
}

// Counts forward one level at a time and rolls over when an act is full. A count of 5 passes the
// four levels of act 1 and gives 2-1, 0 gives 1-0, and 505 gives 15-41.
void MainDailyActivity::ActLevelFromAbsoluteLevel(int count, int& act, int& level) const {
    act = 1;
    level = 0;
    for (int i = 0; i < count; ++i) {
        ++level;
        // Past the last act the level keeps counting inside it rather than leaving the table.
        if (act < totalActs() && level > actLevelsCount[act]) {
            ++act;
            level = 1;
        }
    }
}

std::string MainDailyActivity::ActLevelFromAbsoluteLevelAsString(int count) const {
    int act = 0, level = 0;
    ActLevelFromAbsoluteLevel(count, act, level);
    return std::to_string(act) + "-" + std::to_string(level);
}

// Replaces the current run even if it is unfinished.
void MainDailyActivity::debug_force_update_level() {
    UpdateLevel();
    CreateNewGrid();
}

// m_level is not stored, as it can be rebuilt from the position.
JSONNode MainDailyActivity::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["actIndex"] = actIndex;
    node["levelIndex"] = levelIndex;
    // Act 1 runs are tutorials and restart with the game.
    if (m_grid && actIndex > 1) node["grid"] = m_grid->GetObjectJSON();
    return node;
}

// actIndex has to be settled before levelIndex, whose upper bound depends on the act. One past the
// act's count is valid: 2-21 is a finished act 2 waiting for the next, while 2-22 is read as 2-1.
void MainDailyActivity::LoadObjectFromJSON(const JSONNode& node) {
    // A missing or impossible position reads as the constructor's, never act 0 or a negative progress.
    const int act = node["actIndex"].AsInt();
    actIndex = act >= 1 && act <= totalActs() ? act : 1;
    const int level = node["levelIndex"].AsInt();
    levelIndex = level >= 1 && level <= currentActLevelsCount() + 1 ? level : 1;
    if (actIndex != act || levelIndex != level)
        Debug::LogWarning("Campaign position " + std::to_string(act) + "-" + std::to_string(level) +
                          " is out of range, read as " + std::to_string(actIndex) + "-" +
                          std::to_string(levelIndex));
    // Another owner may still hold the old run, so it is detached before being dropped and can no
    // longer advance the loaded campaign.
    UnsubscribeGrid();
    m_grid.reset();
    if (ExtMethods::KeyExist(node, "grid")) {
        m_grid = std::make_shared<DynamicHiveGridConstructor>(node["grid"]);
        SubscribeGrid();
    }
    // Publishes the loaded position, so that progress held elsewhere matches it even when no level
    // has been won this session.
    if (m_gameProgress) m_gameProgress->SetProgress(totalCompletedLevels());
}

} // namespace Grimward
