/*
 * Checks how idle income grows with minutes and player progress, how collecting pays it out, and
 * how the claim time survives a save. An activity counts from its construction, so the tests build
 * it first, move the shared clock, then read the reward. Progress comes through a provider object
 * that the tests can change while the activity holds it.
 */
#include "game/missions/activities/IdleActivity.h"

#include "engine/core/Clock.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class IdleActivityTest : public MissionsFixture {};

// The rows fit 72 credits and 25 weapon XP a minute, each raised by 1 per point of progress: at
// progress 10, 720 minutes give 82 * 720 = 59040 credits. Metal fits 0.08 a minute cut to a whole
// number, so 60 minutes give 4.8, paid as 4. Income stops growing at 720 minutes, but the limit
// flag needs more than 720. A clock set back pays nothing.
TEST_F(IdleActivityTest, PendingIncomeByMinutesAndProgress) {
    struct Case {
        int progress;
        double minutes;
        int credits, weaponXP, metal;
        bool limitReached;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, false},
        {0, 1, 72, 25, 0, false},
        {0, 60, 4320, 1500, 4, false},
        {0, 720, 51840, 18000, 57, false},
        {0, 800, 51840, 18000, 57, true},
        {10, 721, 59040, 25200, 57, true},
        {10, 720, 59040, 25200, 57, false},
        {0, -30, 0, 0, 0, false},
        {0, -100000, 0, 0, 0, false},
    };
    auto progress = std::make_shared<FakeProgress>();
    for (const auto& c : cases) {
        progress->value = c.progress;
        // A new activity for each case starts its own count, so the clock need not be put back
        // between cases.
        IdleActivity idle(progress);
        Clock::Advance(TimeSpan::FromMinutes(c.minutes));
        const ItemsCollection reward = idle.GetIdleReward();
        ASSERT_EQ(reward.Count(), 3);
        EXPECT_EQ(reward[0], (Item{ItemType::credits, c.credits})) << c.progress << " " << c.minutes;
        EXPECT_EQ(reward[1], (Item{ItemType::weaponXP, c.weaponXP})) << c.progress << " " << c.minutes;
        EXPECT_EQ(reward[2], (Item{ItemType::metal, c.metal})) << c.progress << " " << c.minutes;
        EXPECT_EQ(idle.timeLimitReached(), c.limitReached) << c.minutes;
        EXPECT_GE(idle.progress(), 0.0f);
        EXPECT_LE(idle.progress(), 1.0f);
    }
}

TEST_F(IdleActivityTest, ConverterAmounts) {
    auto progress = std::make_shared<FakeProgress>();
    IdleActivity idle(progress);
    // A first Vivadovi gate at progress 0 is 30 minutes.
    EXPECT_EQ(idle.GetRewardAmount(ItemType::credits, 30), 2160);
    EXPECT_EQ(idle.GetRewardAmount(ItemType::weaponXP, 30), 750);
    // This call gives 0 for metal at any rate; metal has its own call below, where 600 minutes
    // give 48.
    EXPECT_EQ(idle.GetRewardAmount(ItemType::metal, 30), 0);
    EXPECT_EQ(idle.GetRewardAmount(ItemType::crystals, 30), 0);
    EXPECT_EQ(idle.GetReward(ItemType::crystals, 30), Item());
    EXPECT_EQ(idle.GetMetalReward(600), (Item{ItemType::metal, 48}));
    // Changed after construction on purpose: the rates must follow the provider, not a copy taken
    // at the start. Credits become 72 + 3000 = 3072.
    progress->value = 3000;
    EXPECT_FLOAT_EQ(idle.metalRate(), 1.08f);
    EXPECT_FLOAT_EQ(idle.creditsRate(), 3072);
}

TEST_F(IdleActivityTest, CollectPaysAndRestartsTheClock) {
    IdleActivity idle(std::make_shared<FakeProgress>());
    Clock::Advance(TimeSpan::FromMinutes(60));
    EventCounter events;
    const int credits = Amount(ItemType::credits);
    idle.Collect();
    EXPECT_EQ(Amount(ItemType::credits), credits + 4320);
    EXPECT_EQ(idle.GetIdleReward()[0].amount, 0);
    EXPECT_EQ(events.Count(ZVEvent::IdleRewardCollected), 1);
    // The event names only the credits, although an hour also earns weapon XP and metal.
    EXPECT_EQ(events.idleCollected, (std::vector<Item>{{ItemType::credits, 4320}}));
    EXPECT_TRUE(SaveRequested());
}

TEST_F(IdleActivityTest, SaveObjectRoundTrip) {
    IdleActivity idle(std::make_shared<FakeProgress>());
    Clock::Advance(TimeSpan::FromMinutes(90));
    const JSONNode saved = JSONNode::Parse(idle.GetObjectJSON().ToString(1));
    // Built after the 90 minutes have passed, so its own count is 0 and the 90 can only come from
    // the saved text.
    IdleActivity restored(std::make_shared<FakeProgress>());
    restored.LoadObjectFromJSON(saved);
    EXPECT_NEAR(restored.minutesSinceLastClaim(), 90, 0.01);

    // A missing, impossible or future claim time reads as now.
    for (const char* text : {R"({})", R"({"lastClaimTime": -5})", R"({"lastClaimTime": "soon"})",
                             R"({"lastClaimTime": 3.1e18})"}) {
        IdleActivity fresh(std::make_shared<FakeProgress>());
        // Ten minutes pass before loading, so a result of 0 shows that loading replaced the claim
        // time instead of leaving the old one.
        Clock::Advance(TimeSpan::FromMinutes(10));
        fresh.LoadObjectFromJSON(JSONNode::Parse(text));
        EXPECT_FLOAT_EQ(fresh.minutesSinceLastClaim(), 0) << text;
        // Counting must go on from the load; a future time merely shown as 0 would still read 0
        // here.
        Clock::Advance(TimeSpan::FromMinutes(5));
        EXPECT_NEAR(fresh.minutesSinceLastClaim(), 5, 0.01) << text;
    }
}

} // namespace
} // namespace Grimward
