/*
 * Builds the four task lists in code, restarts two of them on timers, and saves and loads their
 * progress. The constructor sets up a 1-day and a 7-day timer whose callbacks reset the daily and
 * weekly tasks, then fills the lists with event and statistic tasks. Loading expects those lists
 * to exist, because it matches saved entries to tasks by id and changes progress only. Ids and
 * tier order are therefore part of the save format: a renumbered task or a reordered tier would
 * pick up another one's progress.
 */
#include "game/meta/AchievementsManager.h"
#include "game/foundation/Utils.h"
#include "game/foundation/ZVTimer.h"
#include "game/meta/Achievement.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"

#include <algorithm>
#include <array>
#include <string>

namespace Grimward {

namespace {

// A go-to action through the screens' entry, read at the tap.
ActivityShortcut GoTo(ActivityShortcut AchievementsManager::Screens::*entry) {
    // The lambdas keep a pointer to the member, not a copy of the shortcut, so they see whatever
    // the entry holds when they run. The result has an open action even while the entry is empty,
    // so actionDefined() is true and actionAvailable() is false; a task built with {} has no
    // action at all.
    return {[entry] {
                const ActivityShortcut& screen = AchievementsManager::screens.*entry;
                if (screen.open) screen.open();
            },
            [entry] {
                const ActivityShortcut& screen = AchievementsManager::screens.*entry;
                return screen.available && screen.available();
            }};
}

std::vector<int> Steps(int from, int to, int step) {
    std::vector<int> values;
    // Both ends are included when the distance is a multiple of step: Steps(1500, 6500, 1000)
    // gives six values, 1500 to 6500. The step must be positive or the loop would not end.
    for (int v = from; v <= to; v += step) values.push_back(v);
    return values;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    // The first list is taken by value, so appending to it leaves the caller's list alone.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Item> Items(ItemType type, const std::vector<int>& amounts) {
    return Utils::CreateItemArray(type, amounts);
}

std::vector<Item> Same(ItemType type, int amount, size_t count) {
    return std::vector<Item>(count, Item(type, amount));
}

std::vector<Item> Join(std::vector<Item> a, const std::vector<Item>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

AchievementsManager::AchievementsManager() {
    // Both callbacks capture this, which holds because the manager can be neither copied nor
    // assigned.
    dailytimer = std::make_shared<DailyTimer>(1, [this] { RefreshDaily(); });
    weeklytimer = std::make_shared<DailyTimer>(7, [this] { RefreshWeekly(); });
    CreateDailyAchievements();
    CreateWeeklyAchievements();
    CreateWeaponAchievements();
    CreateAchievements();
}

AchievementsManager::~AchievementsManager() = default;

Item AchievementsManager::RandomReward() {
    static const std::vector<Item> items = {Item(ItemType::credits, 100), Item(ItemType::weaponXP, 50),
                                            Item(ItemType::metal, 20), Item(ItemType::crystals, 10)};
    // The weights are relative and add up to 130, so credits come up in about 46% of draws (60 /
    // 130) and crystals in about 8%.
    static const std::vector<float> weights = {60, 40, 20, 10};
    return Utils::PickRandom(items, weights);
}

void AchievementsManager::CreateDailyAchievements() {
    // Id 2 is unused here, and the ids after it must keep their numbers because saves refer to
    // them. The drawn reward is not part of a task's JSON, so a restart can change it while the
    // progress stays; Reset() does not draw again.
    auto add = [this](int id, const char* text, ZVEvent key, int count, Item reward, ActivityShortcut goTo,
                      int shownFrom) {
        dailyAchievements.push_back(
            std::make_shared<EventAchievement>(id, text, key, count, reward, std::move(goTo), shownFrom));
    };
    // Rewards marked random are drawn here, in id order, at every start.
    add(0, "Complete 5 daily tasks", ZVEvent::DailyAchievementFinished, 5, Item(ItemType::armyShards, 1), {},
        0);
    add(1, "Start campaign battle", ZVEvent::CampaignStarted, 1, RandomReward(), GoTo(&Screens::home), 0);
    add(3, "Begin a battle in the Argent Tower", ZVEvent::TowerStarted, 1, RandomReward(),
        GoTo(&Screens::tower), 6);
    add(4, "Collect idle reward two times", ZVEvent::IdleRewardCollected, 2, RandomReward(),
        GoTo(&Screens::home), 0);
    add(5, "Start 2 Challenge battles", ZVEvent::ChallengeStarted, 2, RandomReward(),
        GoTo(&Screens::challenges), 10);
    add(6, "Challenge a Vivadovi combat", ZVEvent::VivadoviStarted, 1, RandomReward(),
        GoTo(&Screens::vivadovi), 8);
    add(7, "Upgrade Your Weapon Once", ZVEvent::WeaponUpgraded, 1, RandomReward(), GoTo(&Screens::armory), 0);
}

void AchievementsManager::CreateWeeklyAchievements() {
    // These read the same statistics as the long-term crystal tasks below. Each task keeps its own
    // baseline, so the weekly reset leaves the long-term progress alone.
    weeklyAchievements.push_back(std::make_shared<StatAchievement>(
        0, "Spend {0} crystals", "spend_crystals", Steps(1500, 6500, 1000), Same(ItemType::crystals, 50, 6)));
    weeklyAchievements.push_back(std::make_shared<StatAchievement>(
        1, "Earn {0} crystals", "earn_crystals", Steps(2000, 7000, 1000), Same(ItemType::crystals, 50, 6)));
    // Claiming the daily task with id 0 raises this event too, so a day with all seven daily tasks
    // claimed adds 7, and five such days reach 35.
    weeklyAchievements.push_back(std::make_shared<EventAchievement>(2, "Complete 35 daily tasks",
                                                                    ZVEvent::DailyAchievementFinished, 35,
                                                                    Item(ItemType::eliteShards, 60)));
}

void AchievementsManager::CreateWeaponAchievements() {
    // The values and rewards of a task must have the same length, since one tier index reads both.
    // Id 4 is unused, and the later ids keep their numbers for the saves.
    auto add = [this](int id, const char* text, const char* stat, std::vector<int> values,
                      std::vector<Item> rewards, ActivityShortcut goTo) {
        weaponAchievements.push_back(std::make_shared<StatAchievement>(id, text, stat, std::move(values),
                                                                       std::move(rewards), std::move(goTo)));
    };
    const ItemType xp = ItemType::weaponXP;
    add(0, "Acquire {0} weapons", "weapons_acquired",
        {5, 6, 10, 20, 30, 50, 75, 100, 130, 160, 200, 240, 280, 360, 500},
        Items(xp, {500, 1000, 2000, 5000, 10000, 15000, 15000, 25000, 50000, 50000, 75000, 75000, 100000,
                   100000, 125000}),
        GoTo(&Screens::summon));
    // Fifteen thresholds from 10 to 150 meet two rewards of 400 plus the thirteen from 500 to
    // 1700. Changing a range on one side means changing the other to match.
    add(1, "Acquire {0} common weapons", "common_acquired", Steps(10, 150, 10),
        Items(xp, Join({400, 400}, Steps(500, 1700, 100))), GoTo(&Screens::summon));
    add(2, "Acquire {0} rare weapons", "rare_acquired", Join({5}, Steps(15, 80, 5)),
        Items(xp, Join({1000, 1000}, Steps(1500, 7500, 500))), GoTo(&Screens::summon));
    add(3, "Acquire {0} epic weapons", "epic_acquired", Steps(2, 30, 2),
        Items(xp, Join({2000, 2000}, Steps(4000, 16000, 1000))), GoTo(&Screens::summon));
    add(5, "Acquire {0} impact weapons", "impact_acquired", Steps(30, 270, 30),
        Items(xp, {1000, 2000, 4000, 7000, 10000, 14000, 20000, 25000, 35000}), GoTo(&Screens::summon));
    add(6, "Acquire {0} puncture weapons", "puncture_acquired", Steps(20, 260, 30),
        Items(xp, {1200, 2500, 5000, 8000, 11000, 15000, 22000, 28000, 38000}), GoTo(&Screens::summon));
    add(7, "Acquire {0} slash weapons", "slash_acquired", Steps(10, 250, 30),
        Items(xp, {1400, 3000, 6000, 9000, 12000, 16000, 24000, 31000, 41000}), GoTo(&Screens::summon));
    // The single 1 and the twelve values from 5 to 60 make 13 tiers, hence the count of 13 for the
    // rewards.
    add(8, "Promote {0} Weapon(s) to gold-star rank", "rank_4_reached", Join({1}, Steps(5, 60, 5)),
        Same(ItemType::metal, 20, 13), GoTo(&Screens::merge));
    const std::vector<int> ranks = {1, 3, 6, 10, 15, 20, 30, 40};
    const std::vector<int> metal = {20, 30, 40, 50, 60, 70, 80, 100};
    const char* names[] = {"red-star", "two-star", "three-star", "four-star", "five-star", "big-star"};
    // Ranks 5 to 10 take ids 9 to 14, between the fixed ids 8 and 15. Rank 7, for instance,
    // becomes id 11 with "three-star" and "rank_7_reached". The "{0}" stays in the text for
    // StatAchievement::description() to fill in.
    for (int rank = 5; rank <= 10; ++rank) {
        const std::string text = std::string("Promote {0} Weapon(s) to ") + names[rank - 5] + " rank";
        const std::string stat = "rank_" + std::to_string(rank) + "_reached";
        weaponAchievements.push_back(std::make_shared<StatAchievement>(
            rank + 4, text, stat, ranks, Items(ItemType::metal, metal), GoTo(&Screens::merge)));
    }
    // Twenty thresholds: the first ten tiers, up to level 100, pay credits and the other ten pay
    // crystals. With no shortcut given, actionDefined() is false for this task.
    add(15, "Reach level {0} with a weapon", "highest_weapon_level", Steps(10, 200, 10),
        Join(Items(ItemType::credits,
                   {20000, 30000, 40000, 50000, 75000, 100000, 150000, 300000, 500000, 750000}),
             Items(ItemType::crystals, {150, 150, 250, 250, 400, 400, 600, 600, 800, 800})),
        {});
}

void AchievementsManager::CreateAchievements() {
    auto add = [this](int id, const char* text, const char* stat, std::vector<int> values,
                      std::vector<Item> rewards) {
        achievements.push_back(
            std::make_shared<StatAchievement>(id, text, stat, std::move(values), std::move(rewards)));
    };
    const ItemType crystals = ItemType::crystals;
    add(0, "Spend {0} crystals", "spend_crystals", Steps(5000, 95000, 10000),
        Items(crystals, Steps(300, 750, 50)));
    add(1, "Earn {0} crystals", "earn_crystals", Steps(10000, 100000, 10000),
        Items(crystals, Steps(300, 750, 50)));
    add(2, "Accumulate a total of {0} credits (Idle)", "idle_credits_collected",
        {5000, 20000, 50000, 100000, 500000, 1000000, 10000000, 50000000},
        Items(ItemType::credits, {1000, 2000, 5000, 10000, 30000, 50000, 100000, 1000000}));
    // 27 tiers, paid as 5 + 5 + 5 + 12: floors 10 to 50 give 100 crystals, 60 to 100 give 200, 110
    // to 150 give 300 and the rest 400.
    add(3, "Complete Floor {0} of the Argent Tower", "tower_levels_completed", Steps(10, 270, 10),
        Join(Join(Same(crystals, 100, 5), Same(crystals, 200, 5)),
             Join(Same(crystals, 300, 5), Same(crystals, 400, 12))));
    // 22 chapters: crystals for the first, rising army shards for chapters 2 to 7, then 10 shards
    // for each of the last fifteen.
    add(4, "Complete chapter {0}", "chapter_completed", Steps(1, 22, 1),
        Join(Join(Same(crystals, 600, 1), Items(ItemType::armyShards, {2, 3, 4, 5, 6, 8})),
             Same(ItemType::armyShards, 10, 15)));

    // The thresholds fall back from 68 to 52: saved tier indexes point into these 86 entries.
    const std::vector<int> stages = Join(Join({5, 8}, Steps(12, 68, 4)), Steps(52, 324, 4));
    // One opening reward and 17 groups of five make 1 + 85 = 86, the number of stage thresholds.
    std::vector<Item> stageRewards = {Item(crystals, 50)};
    static constexpr std::array<int, 5> kFifths = {200, 300, 200, 200, 300};
    for (int group = 1; group <= 17; ++group) {
        const int amount = group <= 5 ? 100 : group <= 11 ? 150 : 200;
        // Groups 1 to 5 have their own fifth reward, hence the index group - 1; later groups use a
        // flat 300 or 400. Group 2 covers tier indexes 6 to 10: four times 100 crystals, then 300.
        const int fifth = group <= 5 ? kFifths[static_cast<size_t>(group - 1)] : group <= 11 ? 300 : 400;
        stageRewards = Join(stageRewards, Same(crystals, amount, 4));
        stageRewards.push_back(Item(crystals, fifth));
    }
    // The campaign variant is used so that the threshold appears as act and level: with act
    // lengths starting 4, 20, the first threshold, 5, reads "Complete Stage 2-1".
    achievements.push_back(std::make_shared<CampaignProgressAchievement>(
        5, "Complete Stage {0}", "campaign_level_completed", stages, stageRewards));
}

bool AchievementsManager::AnyClaimable(const List& list) {
    // Finished tasks do not count, as achievementUnlocked() is false for them; an empty list gives
    // false.
    return std::any_of(list.begin(), list.end(),
                       [](const auto& task) { return task->achievementUnlocked(); });
}

bool AchievementsManager::rewardAvailable() const {
    return dailyRewardAvailable() || weeklyRewardAvailable() || weaponRewardAvailable() ||
           achievementRewardAvailable();
}

void AchievementsManager::RefreshDaily() {
    // Rewards reached but not yet claimed are lost here, because Reset() clears the progress
    // behind them.
    for (const auto& task : dailyAchievements) task->Reset();
    Mail::AddMail(std::make_shared<MailMessage>(kLoginMailTitle, kLoginMailText, 1,
                                                Item(ItemType::rareShards, 20), false));
    // Raised after the resets and the mail, so listeners that redraw find the new day's state.
    onDailyRefresh();
}

void AchievementsManager::RefreshWeekly() {
    // The statistic tasks take a new baseline and return to their first tier; the event task goes
    // back to 0.
    for (const auto& task : weeklyAchievements) task->Reset();
    onWeeklyRefresh();
}

void AchievementsManager::debug_refresh_all() {
    RefreshWeekly();
    // Goes through the normal daily refresh, so each call also adds a login mail.
    RefreshDaily();
}

JSONNode AchievementsManager::GetObjectJSON() const {
    auto write = [](const List& list) {
        JSONNode array = JSONNode::Array();
        for (const auto& task : list) array.Add(task->GetObjectJSON());
        return array;
    };
    JSONNode node = JSONNode::Object();
    node["daily"] = write(dailyAchievements);
    node["weekly"] = write(weeklyAchievements);
    node["weapon"] = write(weaponAchievements);
    node["achievements"] = write(achievements);
    node["dailyTimer"] = dailytimer->GetObjectJSON();
    node["weeklyTimer"] = weeklytimer->GetObjectJSON();
    return node;
}

void AchievementsManager::LoadObjectFromJSON(const JSONNode& node) {
    auto read = [](List& list, const JSONNode& array) {
        for (const JSONNode& entry : array.Children()) {
            const int id = entry["id"].AsInt();
            auto it =
                std::find_if(list.begin(), list.end(), [id](const auto& task) { return task->id == id; });
            // An entry with an unknown id is skipped, and a task without an entry keeps the state
            // it was built with, so tasks can be added or dropped without breaking old saves.
            if (it != list.end()) (*it)->LoadObjectFromJSON(entry);
        }
    };
    read(dailyAchievements, node["daily"]);
    read(weeklyAchievements, node["weekly"]);
    read(weaponAchievements, node["weapon"]);
    read(achievements, node["achievements"]);
    // The timers are read after the lists, so a refresh that follows resets the loaded progress
    // instead of being overwritten by it.
    dailytimer->LoadObjectFromJSON(node["dailyTimer"]);
    weeklytimer->LoadObjectFromJSON(node["weeklyTimer"]);
}

} // namespace Grimward
