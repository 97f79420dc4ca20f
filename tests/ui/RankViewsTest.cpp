/*
 * Checks the panel that pays out mission experience and may promote the player, and the text
 * format of league percentiles. Init adds the experience to the profile straight away, then the
 * panel reveals itself and counts up to totals that are already stored. It reports completion at
 * the end of the count or, after a promotion, when the promotion screen is closed. Tests step
 * through these stages with the game clock stopped.
 */
#include "tests/ui/ShellFixture.h"

#include "game/foundation/Rank.h"
#include "game/ui/LeagueUI.h"
#include "game/ui/RankUpdater.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace Grimward {
namespace {

class RankViewsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The profile has to exist before a test touches its inventory, and Init pays into it.
        UseProfile();
        GameObject* go = MakeRect("RankPanel")->gameObject();
        updater = go->AddComponent<RankUpdater>();
        updater->content = MakeRect("Content", go->transform())->gameObject();
        updater->missionXP = MakeText("MissionXP", go->transform());
        updater->progressCounter = MakeText("Counter", go->transform());
        updater->promoteScreen = MakeRect("Promote", go->transform())->gameObject();
        updater->promoteScreen->SetActive(false);
        updater->rankLabel = MakeText("RankLabel", go->transform());
        Time::timeScale = 0; // the panel runs on real time
    }
    void TearDown() override {
        // The profile is static state, so it is dropped here to keep it from the next test.
        GameState::profile = nullptr;
        ShellTest::TearDown();
    }
    int XP() const { return GameState::profile->inventory->AmountOf(ItemType::xp); }

    RankUpdater* updater = nullptr;
};

TEST_F(RankViewsTest, CountsUpThenCompletes) {
    GameState::profile->inventory->Add(ItemType::xp, 30);
    int completed = 0;
    updater->Init(50, [&] { ++completed; });
    EXPECT_EQ(XP(), 80); // added at once
    // The labels start from the old total of 30 although the profile already holds 80; they catch
    // up during the count.
    EXPECT_EQ(updater->progressCounter->text, "30/100");
    EXPECT_EQ(updater->missionXP->text, "0");
    EXPECT_FALSE(updater->content->activeSelf());
    StepSeconds(0.7);
    EXPECT_TRUE(updater->content->activeSelf());
    StepSeconds(1.3); // 0.8 s pause and the 0.5 s count
    EXPECT_EQ(updater->progressCounter->text, "80/100");
    EXPECT_EQ(updater->missionXP->text, "50");
    EXPECT_EQ(completed, 0);
    // At 2.0 s the count has ended but completion is still pending; by 2.3 s it has been reported.
    StepSeconds(0.3);
    EXPECT_EQ(completed, 1);
}

TEST_F(RankViewsTest, ReachingTheNextRankPromotesOnce) {
    GameState::profile->inventory->Add(ItemType::xp, 60);
    int completed = 0;
    // 60 + 500 = 560 against a requirement of 100, yet the player rises one rank and the rest is
    // not carried over.
    updater->Init(500, [&] { ++completed; }); // enough for several ranks
    StepSeconds(3.5);
    EXPECT_TRUE(updater->promoteScreen->activeSelf());
    EXPECT_EQ(updater->rankLabel->text, "Private II");
    EXPECT_EQ(GameState::profile->rank->name(), "Private II");
    EXPECT_EQ(XP(), 0); // all experience is spent on the one rank
    // Not "560/100": once promoted, the counter reads against the new rank's requirement.
    EXPECT_EQ(updater->progressCounter->text,
              "0/" + std::to_string(GameState::profile->rank->totalXpToNextRank()));
    EXPECT_EQ(completed, 0);
    // With a promotion, completion waits for this call instead of following the count.
    updater->PromotionScreenClosed();
    EXPECT_EQ(completed, 1);
}

TEST_F(RankViewsTest, SecondInitRestartsThePanelAndCompletesOnce) {
    GameState::profile->inventory->Add(ItemType::xp, 10);
    int first = 0, second = 0;
    updater->Init(20, [&] { ++first; });
    StepSeconds(1.0);
    // Arrives 1 s into the first run and cancels it, callback included. The first 20 stays paid,
    // so the counter ends at 10 + 20 + 30 = 60, while the mission label shows the second 30.
    updater->Init(30, [&] { ++second; });
    EXPECT_FALSE(updater->content->activeSelf()); // the reveal starts over
    StepSeconds(4.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(updater->missionXP->text, "30");
    EXPECT_EQ(updater->progressCounter->text, "60/100");
}

TEST_F(RankViewsTest, LeaguePercentileFormat) {
    EXPECT_EQ(LeagueUI::PercentileText(0), "00.0");
    EXPECT_EQ(LeagueUI::PercentileText(0.5f), "50.0");
    EXPECT_EQ(LeagueUI::PercentileText(0.075f), "07.5");
    EXPECT_EQ(LeagueUI::PercentileText(1), "100.0");
}

} // namespace
} // namespace Grimward
