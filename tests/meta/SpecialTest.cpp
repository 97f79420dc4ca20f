/*
 * Checks the special offers: a crystal fund, a monthly pass with a deluxe variant, and a set of
 * starter tasks. A launch event starts them, updates end the expired ones and refresh their
 * badges, and the manager's JSON section carries them to the next launch. Writing that section
 * also runs an update, so saving can end an offer. The tests work through shared game state,
 * namely statistics, campaign progress, inventory, mailbox and the fixed clock, and often build a
 * second manager from the first one's save.
 */
#include "tests/meta/MetaFixture.h"

#include "game/foundation/ZVTimer.h"
#include "game/meta/Achievement.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ReceivedMail.h"
#include "game/meta/Special.h"
#include "game/meta/SpecialCrystalFund.h"
#include "game/meta/SpecialMonthlyPass.h"
#include "game/meta/SpecialStartAchievements.h"
#include "game/meta/SpecialsManager.h"
#include "game/meta/Subscription.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"

namespace Grimward::Testing {
namespace {

// Adds a level manager to the base fixture, because the fund's tiers depend on the campaign's act.
// It is built from the profile after the base set-up and released before the base tear-down.
class SpecialTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
    }
    void TearDown() override {
        GameState::Activities.reset();
        MetaTest::TearDown();
    }
    // A launch: the statistics count it first, then the offers hear it.
    static void Launch() { EventManager::TriggerEvent(ZVEvent::GameStarted); }
    // Keeps the manager's own order, so comparisons with a list check the order of the offers as
    // well.
    static std::vector<std::string> Active(const SpecialsManager& m) {
        std::vector<std::string> ids;
        for (const auto& s : m.specials)
            if (s->active) ids.push_back(s->id);
        return ids;
    }
    // The act index names the act being played, so three completed acts mean index 4.
    static void CompleteActs(int acts) { GameState::Activities->campaign->actIndex = acts + 1; }
};

TEST_F(SpecialTest, FirstLaunchStartsEveryOfferAndASecondStartsNone) {
    JSONNode saved;
    {
        SpecialsManager specials;
        Launch();
        // The offers start according to the session count, so the launch must already have been
        // counted as the first.
        ASSERT_EQ(Statistic::GetValue("totalSessions"), 1);
        EXPECT_EQ(Active(specials),
                  (std::vector<std::string>{"CrystalFund", "MonthlyPass", "StartAchievements"}));
        for (const auto& s : specials.specials) EXPECT_TRUE(s->notify) << s->id;
        // Both periods run from the exact moment of the launch, not from midnight: five days for
        // the fund, two for the starter set.
        EXPECT_EQ(specials.Get<SpecialCrystalFund>()->expirationDateTime, kStart.AddDays(5));
        EXPECT_EQ(specials.Get<SpecialStartAchievements>()->expirationDateTime, kStart.AddDays(2));
        saved = specials.GetObjectJSON();
        EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"specialsTimer", "CrystalFund", "MonthlyPass",
                                                          "StartAchievements"}));
        EXPECT_EQ(saved["MonthlyPass"].Keys(), (std::vector<std::string>{"expType", "data"})) << "no dates";
        EXPECT_EQ(saved["CrystalFund"]["expType"].Value(), "Duration");
    }
    // A second launch with no save of its offers starts neither the fund nor the starter set.
    SpecialsManager fresh;
    // An empty node stands for a save without offers. The session count lives in the statistics
    // and not in the manager, so the next launch is the second.
    fresh.LoadObjectFromJSON(JSONNode());
    Launch();
    EXPECT_EQ(Active(fresh), (std::vector<std::string>{"MonthlyPass"}));
    EXPECT_FALSE(fresh.Get<SpecialMonthlyPass>()->notify) << "attention is forced only in a first session";
}

TEST_F(SpecialTest, OffersWhoseTimeRanOutEndAtTheFirstUpdateAndAreNotWrittenAgain) {
    JSONNode saved;
    {
        SpecialsManager specials;
        Launch();
        saved = specials.GetObjectJSON();
    }
    // Three days on, the two-day starter set has run out and the five-day fund has not.
    Clock::SetFixed(kStart.AddDays(3));
    SpecialsManager again;
    again.LoadObjectFromJSON(saved);
    // Loading restores all three offers, even the one whose date has passed.
    EXPECT_EQ(Active(again).size(), 3u);
    // Writing updates the offers first, so the starter set ends here and is missing from the
    // section it would have been written to.
    const JSONNode written = again.GetObjectJSON();
    EXPECT_EQ(Active(again), (std::vector<std::string>{"CrystalFund", "MonthlyPass"}));
    EXPECT_FALSE(written.HasKey("StartAchievements"));
    EXPECT_FALSE(again.Get<SpecialStartAchievements>()->notify) << "an ended offer leaves no badge";
}

TEST_F(SpecialTest, UnknownExpirationTypeReadsPermanent) {
    SpecialsManager specials;
    // An unreadable expiration type must not cost the player the offer: it stays active, is
    // treated as permanent, and the error is logged.
    specials.LoadObjectFromJSON(JSONNode::Parse(R"({"CrystalFund":{"expType":"Forever","data":{}}})"));
    auto fund = specials.Get<SpecialCrystalFund>();
    EXPECT_TRUE(fund->active);
    EXPECT_EQ(fund->expirationType, SpecialExpirationType::Permanent);
    EXPECT_TRUE(log().Contains("Forever is not a member of the enumeration. This Error is CRITICAL."));
}

TEST_F(SpecialTest, TakenFundOutlivesItsOfferAndPaysByCompletedActs) {
    JSONNode saved;
    {
        SpecialsManager specials;
        Launch();
        Clock::SetFixed(kStart.AddDays(4));
        // Taken on day four of five. From then on the offer ends by a condition instead of a date,
        // so its saved section has no expiration date.
        specials.Get<SpecialCrystalFund>()->EnableSpecial([](bool) {});
        saved = specials.GetObjectJSON();
    }
    EXPECT_EQ(saved["CrystalFund"]["expType"].Value(), "Condition");
    EXPECT_FALSE(saved["CrystalFund"].HasKey("expirationDateTime"));
    // Day six is past the fund's original end, so an offer still bound to its date would stop at
    // the update below.
    Clock::SetFixed(kStart.AddDays(6));
    SpecialsManager again;
    again.LoadObjectFromJSON(saved);
    again.UpdateSpecials(false);
    auto fund = again.Get<SpecialCrystalFund>();
    ASSERT_TRUE(fund->active);
    // Clears the badge, so that the one expected later can only come from claimable tiers.
    fund->TurnOffNotification();

    // Three completed acts open tiers 0 and 1 but not tier 2.
    CompleteActs(3);
    struct Case {
        int tier;
        bool claims;
    };
    // The order matters because the loop claims as it goes: tier 0 is available the first time and
    // gone the second.
    const Case cases[] = {{2, false}, {0, true}, {0, false}, {1, true}};
    again.UpdateSpecials(false);
    EXPECT_TRUE(fund->notify) << "two tiers are claimable";
    for (const auto& c : cases) {
        EXPECT_EQ(fund->TierRewardAvailable(c.tier), c.claims) << c.tier;
        if (c.claims) {
            EXPECT_TRUE(fund->Claim(c.tier));
        }
    }
    EXPECT_FALSE(fund->Claim(0)) << "claimed already";
    // The sum of tiers 0 and 1; the refused second claim of tier 0 has added nothing.
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 5400);
    fund->TurnOffNotification();
    // The update looks for claimable tiers again; both open ones are taken, so the badge stays
    // dark.
    again.UpdateSpecials(false);
    EXPECT_FALSE(fund->notify) << "nothing left to claim";
}

TEST_F(SpecialTest, FundClaimIsRefusedUntilTaken) {
    SpecialCrystalFund fund;
    CompleteActs(1);
    // Availability follows campaign progress alone, while claiming also requires the fund to be
    // taken. This one was not, so no crystals arrive.
    EXPECT_TRUE(fund.TierRewardAvailable(0));
    EXPECT_FALSE(fund.Claim(0));
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 0);
    int total = 0;
    for (const Item& item : fund.reward) total += item.amount;
    EXPECT_EQ(total, 45000);
}

TEST_F(SpecialTest, SavedFundClaimsOfAnyLengthKeepTenTiers) {
    struct Case {
        int entries;
        int claimed;
    };
    // Shorter lists are filled up with unclaimed tiers and longer ones cut: 9 entries leave one
    // tier open, and 12 count as 10.
    const Case cases[] = {{0, 0}, {9, 9}, {10, 10}, {12, 10}};
    for (const auto& c : cases) {
        JSONNode data = JSONNode::Object();
        data["purchased"] = true;
        JSONNode claims = JSONNode::Array();
        for (int i = 0; i < c.entries; ++i) claims.Add(JSONNode(true));
        data["rewardsClaimed"] = claims;
        SpecialCrystalFund fund;
        fund.LoadSpecialFromJSON(data);
        EXPECT_EQ(std::count(fund.rewardsClaimed.begin(), fund.rewardsClaimed.end(), true), c.claimed)
            << c.entries;
        // Ten entries are written back whatever length was read.
        EXPECT_EQ(fund.GetSpecialJSON()["rewardsClaimed"].Count(), 10);
        EXPECT_EQ(fund.allRewardsClaimed(), c.claimed == 10);
    }
}

TEST_F(SpecialTest, PassesMailAndEndThirtyDaysAfterTheirMidnight) {
    // One minute before midnight. The thirty days still count from the start of this day, so the
    // end is At(10, 0) plus thirty days.
    Clock::SetFixed(At(10, 23, 59));
    SpecialMonthlyPass pass;
    pass.TryToStart();
    int callbacks = 0;
    // Adds 1 only when the pass reports success, so a total of 2 means both were enabled.
    pass.EnableSpecial(SpecialMonthlyPass::Pass::Monthly, [&callbacks](bool done) { callbacks += done; });
    pass.EnableSpecial(SpecialMonthlyPass::Pass::Deluxe, [&callbacks](bool done) { callbacks += done; });
    EXPECT_EQ(callbacks, 2);
    // Each pass sends two mails at once, its activation reward and its first daily one: 300 and
    // 100 for the monthly pass, 980 and 400 for the deluxe.
    ASSERT_EQ(Mail::messagesCount(), 4);
    std::vector<int> amounts;
    for (const auto& mail : Mail::mailBox()) amounts.push_back(mail->mailMessage->reward.amount);
    EXPECT_EQ(amounts, (std::vector<int>{300, 100, 980, 400}));
    EXPECT_TRUE(Mail::mailBox()[0]->mailMessage->special);
    EXPECT_EQ(Mail::mailBox()[0]->mailMessage->title, "Monthly Pass activated");
    EXPECT_EQ(Mail::mailBox()[3]->mailMessage->title, "Deluxe Pass Daily Reward");
    EXPECT_EQ(Mail::subscriptions().size(), 2u);
    EXPECT_EQ(Mail::subscriptions()[0]->expirationDate, At(10, 0).AddDays(30));
    EXPECT_EQ(pass.GetSpecialJSON().Keys(),
              (std::vector<std::string>{"monthlyPurchased", "deluxePurchased", "monthlyEndDateTime",
                                        "deluxeEndDateTime"}));

    // With true the update asks for attention if a pass is not running; here both are, so the
    // badge stays off.
    pass.Update(true);
    EXPECT_FALSE(pass.notify) << "both passes run";
    // One tick past the end is enough to stop both passes.
    Clock::SetFixed(At(10, 0).AddDays(30).AddTicks(1));
    pass.Update(false);
    EXPECT_FALSE(pass.monthlyPurchased);
    EXPECT_FALSE(pass.deluxePurchased);
    pass.Update(true);
    EXPECT_TRUE(pass.notify);
}

TEST_F(SpecialTest, DailyTimerNotifiesWhileAPassIsNotRunning) {
    SpecialsManager specials;
    specials.LoadObjectFromJSON(JSONNode());
    auto pass = specials.Get<SpecialMonthlyPass>();
    specials.UpdateSpecials(false);
    // The callback is optional; null is accepted.
    pass->EnableSpecial(SpecialMonthlyPass::Pass::Monthly, nullptr);
    // One minute past the next midnight, so the daily timer is due.
    Clock::SetFixed(At(11, 0, 1));
    updater->UpdateTimers();
    EXPECT_TRUE(pass->notify) << "the deluxe pass is not running";
    // Cleared by hand, so a badge seen after the second midnight would have to be a new one.
    pass->TurnOffNotification();
    pass->EnableSpecial(SpecialMonthlyPass::Pass::Deluxe, nullptr);
    // The timer is due again a day later, but now both passes run and there is nothing to call
    // attention to.
    Clock::SetFixed(At(12, 0, 1));
    updater->UpdateTimers();
    EXPECT_FALSE(pass->notify);
}

// The game saves right after the first start; the badges of all three offers must survive it and
// go dark only when their panel is opened.
TEST_F(SpecialTest, FirstLaunchAttentionSurvivesTheFirstSave) {
    SpecialsManager specials;
    Launch();
    // Saving updates the offers, and repeating it shows that the first-launch badge is not used up
    // by one save.
    for (int save = 0; save < 2; ++save) {
        specials.GetObjectJSON();
        for (const auto& s : specials.specials) EXPECT_TRUE(s->notify) << s->id << " after save " << save;
    }
    EXPECT_TRUE(specials.notify());
    for (const auto& s : specials.specials) s->TurnOffNotification();
    // Another save after the panels were opened must not light the badges again.
    specials.GetObjectJSON();
    for (const auto& s : specials.specials) EXPECT_FALSE(s->notify) << s->id << " after its panel opened";
    EXPECT_FALSE(specials.notify());
}

TEST_F(SpecialTest, RunningFlagWithoutItsDateStopsAtTheNextUpdate) {
    SpecialMonthlyPass pass;
    // The section claims a running pass but gives no end date. Loading keeps the flag as written,
    // and the first update then stops the pass.
    pass.LoadSpecialFromJSON(JSONNode::Parse(R"({"monthlyPurchased":true,"deluxePurchased":false})"));
    EXPECT_TRUE(pass.monthlyPurchased);
    pass.Update(false);
    EXPECT_FALSE(pass.monthlyPurchased);
}

TEST_F(SpecialTest, StarterTasksCountFromTheOfferAndNotify) {
    // Recorded before the offer exists: the tasks take the statistics at their creation as the
    // starting point, so these ten stages count as 0.
    Statistic::Add("campaign_level_completed", 10);
    SpecialStartAchievements starter;
    ASSERT_EQ(starter.achievements.size(), 8u);
    EXPECT_EQ(starter.achievements[0]->description(), "Complete Stage 2-8");
    EXPECT_EQ(starter.achievements[5]->description(), "Complete Floor 3 of the Argent Tower");
    EXPECT_EQ(starter.achievements[7]->description(), "Complete a Vivadovi level");
    EXPECT_EQ(starter.achievements[0]->counter(), 0) << "earlier stages do not count";
    starter.Update(false);
    EXPECT_FALSE(starter.notify);
    // With true the badge lights although no task is finished; the update before it, with false,
    // left it dark.
    starter.Update(true);
    EXPECT_TRUE(starter.notify);

    // One tower level finishes the task at index 3, and the badge now stays on even in an update
    // that does not force it.
    Statistic::Add("tower_levels_completed", 1);
    starter.Update(false);
    EXPECT_TRUE(starter.notify);
    starter.achievements[3]->ClaimReward();
    EXPECT_EQ(inventory().AmountOf(ItemType::armyShards), 1);
    // The only finished task has been claimed, so the recalculated badge goes off.
    starter.Update(false);
    EXPECT_FALSE(starter.notify);

    const JSONNode saved = starter.GetSpecialJSON();
    SpecialStartAchievements again;
    // Works on a copy, because the untouched original is compared with the result at the end.
    JSONNode withUnknown = saved.Clone();
    // No starter task has id 42. The entry must be skipped on loading and not written back, while
    // the finished state of the known task survives.
    withUnknown.Add(JSONNode::Parse(R"({"id":42,"claimedLevels":0,"finished":true})"));
    again.LoadSpecialFromJSON(withUnknown);
    EXPECT_TRUE(again.achievements[3]->finished);
    EXPECT_EQ(again.GetSpecialJSON().ToString(), saved.ToString());
}

} // namespace
} // namespace Grimward::Testing
