#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/meta/Achievement.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <vector>

namespace Grimward {

class ZVTimer;

// Every list of the tasks screen: daily and weekly tasks that start over on UTC timers, weapon tasks
// and long-term achievements. Built from code at each start; only progress and timers are saved.
class AchievementsManager {
public:
    using List = std::vector<std::shared_ptr<Achievement>>;

    // The screens the go-to buttons open sit above the tasks, so the composition root fills these
    // when the UI registry is set up. A task reads its entry at the tap: one filled later still
    // opens, and an empty one reads as a screen missing from this build.
    struct Screens {
        ActivityShortcut home, armory, summon, tower, challenges, vivadovi, merge;
    };
    static inline Screens screens;

    static constexpr const char* kLoginMailTitle = "Daily Login Reward";
    static constexpr const char* kLoginMailText = "Dear Hero,\nPlease collect your Daily Reward below!";

    std::shared_ptr<ZVTimer> dailytimer;
    std::shared_ptr<ZVTimer> weeklytimer;
    Event<> onDailyRefresh;
    Event<> onWeeklyRefresh;
    List dailyAchievements;
    List weeklyAchievements;
    List weaponAchievements;
    List achievements;

    AchievementsManager();
    ~AchievementsManager();
    AchievementsManager(const AchievementsManager&) = delete;
    AchievementsManager& operator=(const AchievementsManager&) = delete;

    bool dailyRewardAvailable() const { return AnyClaimable(dailyAchievements); }
    bool weeklyRewardAvailable() const { return AnyClaimable(weeklyAchievements); }
    bool weaponRewardAvailable() const { return AnyClaimable(weaponAchievements); }
    bool achievementRewardAvailable() const { return AnyClaimable(achievements); }
    bool rewardAvailable() const;

    void RefreshDaily();
    void RefreshWeekly();
    void debug_refresh_all();

    // {"daily", "weekly", "weapon", "achievements", "dailyTimer", "weeklyTimer"}
    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);

    // One weighted draw: 100 credits, 50 weaponXP, 20 metal or 10 crystals (weights 60, 40, 20, 10).
    static Item RandomReward();

private:
    static bool AnyClaimable(const List& list);
    void CreateDailyAchievements();
    void CreateWeeklyAchievements();
    void CreateWeaponAchievements();
    void CreateAchievements();
};

} // namespace Grimward
