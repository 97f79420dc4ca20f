/*
 * Holds the campaign position together with the battle level and the grid run built for it. Most
 * queries are computed from actIndex and levelIndex on each call, so nothing derived from them
 * needs to be kept in step by hand. The level and the run are the exception: they are objects
 * built for one position and replaced by UpdateLevel and CreateNewGrid. Battles report back
 * through the CombatActivity overrides, and runs through their completion event.
 */
#pragma once
#include "game/Prelude.h"

#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponSet.h"
#include "game/missions/activities/CombatActivity.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class IUpdateProgress;
class Level;
class RewardContainer;
class TheHiveGrid;
class Weapon;

// The campaign: fifteen acts of hex-grid runs. Its position is the game's global progression value.
class MainDailyActivity : public CombatActivity {
public:
    explicit MainDailyActivity(std::shared_ptr<IUpdateProgress> gameProgress);
    ~MainDailyActivity() override;
    // Event subscriptions are tied to this object's address, so a copy would have none of its own.
    MainDailyActivity(const MainDailyActivity&) = delete;
    MainDailyActivity& operator=(const MainDailyActivity&) = delete;

    int actIndex = 1;
    int levelIndex = 1; // may stand one above the act's count: the act is done and waits for StartNextAct
    // Indexed by actIndex from 1 to 15; the entries add up to 504 levels.
    std::array<int, 16> actLevelsCount;
    std::array<int, 10> hardLevels;

    bool locked() const { return false; }
    bool isHard() const;
    int totalActs() const { return static_cast<int>(actLevelsCount.size()) - 1; }
    int totalLevels() const;
    int totalCompletedLevels() const;
    int currentActLevelsCount() const;
    float actProgress() const;
    float campaignProgress() const;
    float playersBeated() const;
    // Holds when the last act stands one past its final level, as StartNextAct does not move on
    // from there.
    bool campaignCompleted() const { return totalCompletedLevels() == totalLevels(); }
    bool actCompleted() const { return levelIndex > currentActLevelsCount(); }

    const std::shared_ptr<Level>& level() const { return m_level; }
    // Null until a run is created or loaded.
    const std::shared_ptr<TheHiveGrid>& grid() const { return m_grid; }

    void StartMission();
    void CreateNewGrid();
    void OnGridCompleted();
    void ForceIncrementProgress();
    void StartNextAct();
    void UpdateLevel();
    std::shared_ptr<RewardContainer> GetReward(int totalCompletedLevels, bool hard) const;

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weaponSet) override;

    std::vector<std::shared_ptr<Weapon>> GetGridWeapons() const;
    void RemoveWeapon(std::shared_ptr<Weapon> weapon);
    void SetLastSelected(const std::vector<std::shared_ptr<Weapon>>& weapons);

    // count is a position counted from 1 across all acts, and both outputs are overwritten.
    void ActLevelFromAbsoluteLevel(int count, int& act, int& level) const;
    std::string ActLevelFromAbsoluteLevelAsString(int count) const;

    void debug_force_update_level();

    JSONNode GetObjectJSON() const; // {"actIndex", "levelIndex", "grid" from act 2 on}
    void LoadObjectFromJSON(const JSONNode& node);

private:
    std::string LevelUid() const;
    std::string LevelName() const;
    void SubscribeGrid();
    void UnsubscribeGrid();
    void RecordLevelCompleted();
    void StartStoryLevel();

    static constexpr int kStoryBattleLevels = 2; // act 1's levels that the opening story plays

    std::shared_ptr<Level> m_level;
    std::shared_ptr<TheHiveGrid> m_grid;
    WeaponSet m_lastSelectedWeapon;
    // May be null, in which case progress is simply not published.
    std::shared_ptr<IUpdateProgress> m_gameProgress;
};

} // namespace Grimward
