/*
 * Checks the named counters that Statistic keeps while the game runs: the tests send events, move
 * currencies or add and upgrade weapons, then read the counters. A counter that was never raised
 * reads as zero. All counters form one JSON section, and loading a section replaces them. Their
 * values are held within the range of int.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

namespace Grimward::Testing {

class StatisticTest : public ArsenalTest {};

TEST_F(StatisticTest, BusKeysCount) {
    struct Case {
        ZVEvent key;
        const char* counter;
    };
    const Case cases[] = {{ZVEvent::GameStarted, "totalSessions"},
                          {ZVEvent::ChapterCompleted, "chapter_completed"},
                          {ZVEvent::CampaignLevelCompleted, "campaign_level_completed"},
                          {ZVEvent::TowerLevelCompleted, "tower_levels_completed"},
                          {ZVEvent::VivadoviLevelCompleted, "vivadovi_levels_completed"},
                          {ZVEvent::ChallengeLevelCompleted, "challenges_levels_completed"}};
    for (const auto& c : cases) {
        EventManager::TriggerEvent(c.key);
        // Each key is sent once, so a counter above 1 would mean that two keys share it.
        EXPECT_EQ(Statistic::GetValue(c.counter), 1) << c.counter;
    }
    EventManager::TriggerEvent(ZVEvent::CampaignStarted); // the same key as GameStarted
    EXPECT_EQ(Statistic::GetValue("totalSessions"), 2);
}

TEST_F(StatisticTest, TrackedCurrenciesOnly) {
    Give(ItemType::crystals, 50);
    ASSERT_TRUE(inventory().Remove(ItemType::crystals, 20));
    Give(ItemType::credits, 1000);
    EventManager::TriggerEventIdleCollected(ItemType::credits, 300);
    EventManager::TriggerEventIdleCollected(ItemType::metal, 4);
    // The counters for earning and spending are separate: spending 20 does not lower the 50
    // earned.
    EXPECT_EQ(Statistic::GetValue("earn_crystals"), 50);
    EXPECT_EQ(Statistic::GetValue("spend_crystals"), 20);
    // Credits are not a tracked currency, so earning 1000 of them leaves the counter at 0.
    EXPECT_EQ(Statistic::GetValue("earn_credits"), 0);
    // The 4 metal collected must not end up here, which would make it 304.
    EXPECT_EQ(Statistic::GetValue("idle_credits_collected"), 300);
}

TEST_F(StatisticTest, WeaponCounters) {
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    // One new weapon raises three counters: the total, one named after its rarity and one named
    // after its damage type.
    EXPECT_EQ(Statistic::GetValue("weapons_acquired"), 1);
    EXPECT_EQ(Statistic::GetValue("epic_acquired"), 1);
    EXPECT_EQ(Statistic::GetValue("slash_acquired"), 1);

    // The record is set above what the sniper reaches, 4 to 5. The counter keeps the highest value
    // and not the latest, so it stays at 7.
    Statistic::Replace("highest_weapon_level", 7);
    sniper->level.ForceSetLevel(4);
    Give(ItemType::credits, 100);
    Give(ItemType::weaponXP, 100);
    ASSERT_TRUE(sniper->Upgrade());
    EXPECT_EQ(Statistic::GetValue("highest_weapon_level"), 7);
    EXPECT_EQ(Statistic::GetValue("totalUpgrades"), 1);
}

TEST_F(StatisticTest, SectionReplacesTheCounters) {
    EventManager::TriggerEvent(ZVEvent::ChapterCompleted);
    Statistic::Add("earn_crystals", 5);
    EXPECT_EQ(Statistic::GetObjectJSON().ToString(), R"({"chapter_completed":1,"earn_crystals":5})");
    Statistic::LoadObjectFromJSON(JSONNode::Parse(R"({"totalSessions":3})"));
    EXPECT_EQ(Statistic::GetObjectJSON().ToString(), R"({"totalSessions":3})");
    // A counter missing from the loaded section goes back to zero; the old and new counters are
    // not merged.
    EXPECT_EQ(Statistic::GetValue("chapter_completed"), 0);
}

// A hand-edited or very old save may hold counters at or past the int range: they stick at the top
// instead of wrapping (which the sanitizers report as overflow).
TEST_F(StatisticTest, SavedCountersSaturate) {
    // The first value is the largest int itself and the other two lie far beyond it. Each has to
    // load as 2147483647, so that one more start and a further large addition change nothing.
    for (const char* saved : {"2147483647", "1e300", "9223372036854775807"}) {
        SCOPED_TRACE(saved);
        Statistic::LoadObjectFromJSON(JSONNode::Parse(std::string(R"({"totalSessions":)") + saved +
                                                      R"(,"earn_crystals":-2147483648})"));
        EventManager::TriggerEvent(ZVEvent::GameStarted);
        Statistic::Add("totalSessions", 2147483647);
        EXPECT_EQ(Statistic::GetValue("totalSessions"), 2147483647);
        Statistic::Add("earn_crystals", -5);
        // Written as a subtraction because 2147483648 on its own does not fit an int. The lower
        // end holds as well: taking 5 away from the smallest int leaves it as it is.
        EXPECT_EQ(Statistic::GetValue("earn_crystals"), -2147483647 - 1);
    }
}

} // namespace Grimward::Testing
