/*
 * Checks combat events against a pinned clock: which ones run, what their tiers pay and ask for,
 * and what is saved. A test builds a manager at a chosen instant, because the windows are laid out
 * at construction, while active() and the event lists follow the clock as it moves. Moving it
 * later therefore changes an event's state but not its dates. Progress lives in the tiers, which a
 * run marks through its completion event and which the JSON section carries to another manager.
 */
#include "game/missions/activities/CombatEventsManager.h"

#include "engine/core/Clock.h"
#include "game/foundation/BasicReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/hive/TheHiveGrid.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class CombatEventsTest : public MissionsFixture {
protected:
    // 2 January 2026 is day 2 of the year (mod 3 = 2); 1 January is mod 1.
    std::unique_ptr<CombatEventsManager> MakeManager(DateTime now) {
        // The clock has to be pinned before the constructor runs, since the windows depend on it.
        // It stays pinned after the return, so later calls see the same instant until a test moves
        // it.
        Clock::SetFixed(now);
        Scheduler scheduler;
        return std::make_unique<CombatEventsManager>(scheduler);
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<CombatEvent>>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e->name);
        return names;
    }
};

TEST_F(CombatEventsTest, WindowsFollowTheCalendar) {
    auto manager = MakeManager(DateTime(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(Names(manager->GetActiveEvents()),
              (std::vector<std::string>{"In The Dark", "Sign Of Evil", "The Last Stand"}));
    EXPECT_EQ(Names(manager->GetUpcomingEvents(2)), (std::vector<std::string>{"At Dooms Gate"}));
    auto darkness = manager->GetEvent(SEID::InTheDark);
    EXPECT_EQ(darkness->startDate, DateTime(2026, 1, 1));
    EXPECT_EQ(darkness->endDate, DateTime(2026, 1, 3));
    // Noon on 1 January to midnight at the start of 3 January is 12 + 24 = 36 hours.
    EXPECT_EQ(darkness->timeLeft(), TimeSpan::FromHours(36));

    // The windows are not refreshed while the game stays open: a finished event counts as upcoming.
    Clock::SetFixed(DateTime(2026, 1, 3, 12, 0, 0));
    EXPECT_EQ(Names(manager->GetActiveEvents()), (std::vector<std::string>{"At Dooms Gate"}));
    EXPECT_EQ(Names(manager->GetUpcomingEvents(2)),
              (std::vector<std::string>{"In The Dark", "Sign Of Evil", "The Last Stand"}));
}

TEST_F(CombatEventsTest, WindowBoundsAreInclusive) {
    auto manager = MakeManager(DateTime(2026, 1, 1, 0, 0, 0));
    auto event = manager->GetEvent(SEID::InTheDark);
    struct Case {
        DateTime now;
        bool active;
    };
    // The end bound is midnight at the start of 3 January: that instant still counts, one second
    // later does not.
    const Case cases[] = {
        {DateTime(2025, 12, 31, 23, 59, 59), false},
        {DateTime(2026, 1, 1), true},
        {DateTime(2026, 1, 3), true},
        {DateTime(2026, 1, 3) + TimeSpan::FromSeconds(1), false},
    };
    for (const auto& c : cases) {
        Clock::SetFixed(c.now);
        EXPECT_EQ(event->active(), c.active) << c.now.Ticks();
    }
}

TEST_F(CombatEventsTest, UnknownEventIsLoggedAndSkipped) {
    auto manager = MakeManager(DateTime(2026, 1, 1));
    EXPECT_EQ(manager->GetEvent(SEID::TheIconOfSin), nullptr);
    EXPECT_TRUE(log().Contains("cant find event TheIconOfSin"));
    // InitEvent has no result to check here: the test only asks that the call returns normally.
    manager->InitEvent(SEID::TheFinalCut, DateTime(2026, 1, 1));
}

TEST_F(CombatEventsTest, TierRewardsInOrder) {
    auto manager = MakeManager(DateTime(2026, 1, 1));
    const auto all = manager->GetEvent(SEID::InTheDark)->GetAllTierRewards();
    // Two rewards per tier, lowest tier first: the weapon, then the extra. The weapon gains a star
    // with each tier, here 2, 3, 4.
    EXPECT_EQ(RewardDescriptions(*all),
              (std::vector<std::string>{"w_smg01 2*", "credits 50000", "w_smg01 3*", "weaponXP 5000",
                                        "w_smg01 4*", "crystals 100"}));
    EXPECT_EQ(RewardDescriptions(*manager->GetEvent(SEID::TheLastStand)->GetAllTierRewards()),
              (std::vector<std::string>{"w_shotgun02 4*", "credits 50000", "w_shotgun02 5*", "weaponXP 5000",
                                        "w_shotgun02 6*", "crystals 100"}));
    // Every event owns its tiers.
    EXPECT_NE(manager->GetEvent(SEID::SignOfEvil)->tiers[0], manager->GetEvent(SEID::TheLastStand)->tiers[0]);
}

TEST_F(CombatEventsTest, RequirementsGateTheTiers) {
    auto manager = MakeManager(DateTime(2026, 1, 1));
    auto event = manager->GetEvent(SEID::InTheDark);
    EXPECT_FALSE(event->TierRequirementsMet(0));
    // 0 is also the answer when no tier is open, so it must not be read as proof that tier 0 can
    // be started.
    EXPECT_EQ(event->TopTierAvailable(), 0);
    event->StartHiveGrid(0);
    EXPECT_FALSE(event->tiers[0]->grid());

    // Two stars on these three models open tiers 0 and 1 but not 2, while a single star is enough
    // for the SMG and the shotgun.
    for (auto type : {ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01}) AddWeapon(type, 2);
    AddWeapon(ItemType::w_smg01, 1);
    AddWeapon(ItemType::w_shotgun02, 1);
    EXPECT_TRUE(event->TierRequirementsMet(0));
    EXPECT_TRUE(event->TierRequirementsMet(1));
    EXPECT_FALSE(event->TierRequirementsMet(2));
    EXPECT_EQ(event->TopTierAvailable(), 1);

    event->StartHiveGrid(2);
    EXPECT_FALSE(event->tiers[2]->grid());
    event->StartHiveGrid(0);
    auto grid = event->tiers[0]->grid();
    ASSERT_TRUE(grid);
    // The uid counts tiers from 0, the displayed name from 1.
    EXPECT_EQ(grid->uid, "EInTheDark0");
    EXPECT_EQ(grid->name, "In The Dark // Tier 1");
    EXPECT_EQ(grid->length(), 1);
    // Entering again reuses the run.
    event->StartHiveGrid(0);
    EXPECT_EQ(event->tiers[0]->grid(), grid);
}

TEST_F(CombatEventsTest, CompletionAndPaidReset) {
    auto manager = MakeManager(DateTime(2026, 1, 1));
    auto tier = manager->GetEvent(SEID::SignOfEvil)->tiers[0];
    // GetGrid creates the run although no weapons were added; the requirements are enforced by
    // StartHiveGrid.
    auto grid = tier->GetGrid();
    // The run pays its own copy: the energy it adds never reaches the tier's reward.
    grid->reward->AddReward(std::make_shared<BasicReward>(ItemType::yellowEnergy, 2));
    grid->onGridCompleted();
    EXPECT_TRUE(tier->completed);
    // Still the weapon and the extra; a shared reward would now count 3.
    EXPECT_EQ(RewardCount(*tier->reward), 2);
    EXPECT_FALSE(manager->GetEvent(SEID::TheLastStand)->IsTierCompleted(0));

    // Without crystals the reset is refused and leaves the completion in place. With exactly 800
    // it succeeds, leaves 0 and drops the run.
    EXPECT_FALSE(tier->ResetTier());
    EXPECT_TRUE(tier->completed);
    GiveCrystals(800);
    EXPECT_TRUE(tier->ResetTier());
    EXPECT_FALSE(tier->completed);
    EXPECT_FALSE(tier->grid());
    EXPECT_EQ(Amount(ItemType::crystals), 0);
    EXPECT_TRUE(SaveRequested());
}

TEST_F(CombatEventsTest, ARunOutlivingItsTierCallsNothing) {
    std::shared_ptr<TheHiveGrid> grid;
    {
        auto manager = MakeManager(DateTime(2026, 1, 1));
        grid = manager->GetEvent(SEID::InTheDark)->tiers[0]->GetGrid();
    }
    grid->onGridCompleted();
    // The tier died with its manager, so no handler may be left on the run that would call into
    // it.
    EXPECT_EQ(grid->onGridCompleted.Count(), 0);
}

TEST_F(CombatEventsTest, SectionHoldsActiveEventsOnly) {
    auto manager = MakeManager(DateTime(2026, 1, 1, 12, 0, 0));
    // Tiers 0 and 2 with a gap at 1 show that each tier is stored by its own index, not as a
    // highest tier reached.
    manager->GetEvent(SEID::SignOfEvil)->tiers[0]->completed = true;
    manager->GetEvent(SEID::SignOfEvil)->tiers[2]->completed = true;
    const std::string text = manager->GetObjectJSON().ToString(0);
    EXPECT_EQ(text, R"({"InTheDark":{"completedTiers":[false,false,false]},)"
                    R"("SignOfEvil":{"completedTiers":[true,false,true]},)"
                    R"("TheLastStand":{"completedTiers":[false,false,false]}})");

    auto restored = MakeManager(DateTime(2026, 1, 1, 18, 0, 0));
    restored->LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_EQ(restored->GetObjectJSON().ToString(0), text);
}

TEST_F(CombatEventsTest, LoadIgnoresInactiveEventsAndShortArrays) {
    const std::string text = R"({"AtDoomsGate":{"completedTiers":[true,true,true]},)"
                             R"("InTheDark":{"completedTiers":[true]}})";
    auto manager = MakeManager(DateTime(2026, 1, 1, 12, 0, 0));
    // At Dooms Gate is not yet active on 1 January, so its entry is ignored. The array for In The
    // Dark ends after tier 0, and the tiers past its end stay uncompleted.
    manager->LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_FALSE(manager->GetEvent(SEID::AtDoomsGate)->IsTierCompleted(0));
    EXPECT_TRUE(manager->GetEvent(SEID::InTheDark)->IsTierCompleted(0));
    EXPECT_FALSE(manager->GetEvent(SEID::InTheDark)->IsTierCompleted(1));

    // On 2 January the window of At Dooms Gate is open, and the same text is now applied to it.
    auto nextDay = MakeManager(DateTime(2026, 1, 2, 12, 0, 0));
    nextDay->LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_TRUE(nextDay->GetEvent(SEID::AtDoomsGate)->IsTierCompleted(2));
}

} // namespace
} // namespace Grimward
