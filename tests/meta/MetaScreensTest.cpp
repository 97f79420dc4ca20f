// The tasks, pass and mail screens and the specials panels on a headless canvas with the real
// managers: rows, order, dots, tiles, queues, mail selection and offer panels.
#include "tests/meta/MetaFixture.h"

#include "game/content/SpecialContent.h"
#include "game/meta/Achievement.h"
#include "game/meta/ui/AchievementPanel.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/BattlePassRewardButton.h"
#include "game/meta/ui/BattlePassScreen.h"
#include "game/meta/BattlepassManager.h"
#include "game/meta/ui/CrystalFundPanel.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ui/MailToggle.h"
#include "game/meta/ui/MonthlyPassPanel.h"
#include "game/meta/ReceivedMail.h"
#include "game/meta/SpecialCrystalFund.h"
#include "game/meta/ui/SpecialPanel.h"
#include "game/meta/SpecialsManager.h"
#include "game/meta/ui/SpecialsScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"
#include "game/ui/ZVButton.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

// Builds the screens in code over the managers, so tests can call their methods and read widgets
// directly. The raw pointers are set in SetUp and are not deleted by the fixture.
class MetaScreensTest : public MetaTest {
protected:
    void SetUp() override {
        // Must run before the managers are created, because LevelManager takes the profile made
        // there.
        MetaTest::SetUp();
        // Navigation and the UI links are static, so anything left by an earlier test is cleared
        // before new screens are built.
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
        GameState::Achievements = std::make_shared<AchievementsManager>();
        GameState::Battlepass = std::make_shared<BattlepassManager>();
        GameState::Specials = std::make_shared<SpecialsManager>();
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        GameObject* root = GameObject::Create("Canvas");
        auto* rt = root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        ui = root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        tasks = BuildAchievementsScreen(screens->transform(), *ui);
        pass = BuildBattlePassScreen(screens->transform());
        SpecialContent::Register();
        specials = BuildSpecialsScreen(screens->transform(), *ui);
        mail = BuildMailPopup(rt);
        // Comes last, when the screens and the popup are all in place.
        ui->Init();
    }
    void TearDown() override {
        // Screens' static links go first, then the managers in the reverse of their creation
        // order; the profile goes last, in the base class.
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        GameState::Specials.reset();
        GameState::Battlepass.reset();
        GameState::Achievements.reset();
        GameState::Activities.reset();
        MetaTest::TearDown();
    }
    // Reads the order of the content list; the order in the hierarchy is separate and is checked
    // through GetSiblingIndex.
    std::vector<int> RowIds() const {
        std::vector<int> ids;
        for (const auto& row : tasks->content) ids.push_back(row->achievement()->id);
        return ids;
    }
    // A null component counts as not shown. activeSelf looks at the object's own switch, so a
    // hidden parent goes unnoticed.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }

    UI* ui = nullptr;
    AchievementsScreen* tasks = nullptr;
    BattlePassScreen* pass = nullptr;
    SpecialsScreen* specials = nullptr;
    MailPopup* mail = nullptr;
};

TEST_F(MetaScreensTest, DailyRowsFollowCampaignProgressAndClaimsReorderThem) {
    GameState::profile->SetProgress(7);
    Fire(ZVEvent::CampaignStarted);
    Fire(ZVEvent::IdleRewardCollected);
    tasks->Show();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 4, 0, 3, 7})) << "claimable, then by progress; 5 and 6 hidden";
    EXPECT_FALSE(tasks->dailyNotification->activeSelf()) << "the selected tab shows no dot";
    Statistic::Add("weapons_acquired", 12);
    // The dot for the weapon tab is looked at from another tab, because a selected tab hides its
    // own.
    tasks->weekliesToggle->SetIsOn(true);
    EXPECT_TRUE(tasks->weaponNotification->activeSelf());
    tasks->dailiesToggle->SetIsOn(true);

    // Refers to the panel and not to its place in the list. Claim has to move existing rows
    // instead of recreating them, or this reference would dangle in the checks that follow.
    AchievementPanel& first = *tasks->content[0];
    EXPECT_TRUE(Shown(first.claimButton.get()));
    EXPECT_FALSE(Shown(first.advanceButton.get()));
    first.Claim();
    // Row 1 drops from first to last while the others keep their relative order.
    EXPECT_EQ(RowIds(), (std::vector<int>{4, 0, 3, 7, 1}));
    EXPECT_EQ(first.transform()->GetSiblingIndex(), first.transform()->parent()->childCount() - 1);
    EXPECT_FALSE(Shown(first.progress.get()));
    // Once claimed, a row is dimmed to half the text opacity of an unclaimed one.
    EXPECT_FLOAT_EQ(first.description->color.a, tasks->content[0]->description->color.a * 0.5f);
    // Claiming a daily task is itself counted by the task with id 0, now second in the list, which
    // moves to 1 of 5.
    EXPECT_EQ(tasks->content[1]->progress->text, "<color=white>1</color>/5") << "the claim counted";

    // A go-to whose screen this build lacks shows disabled.
    AchievementPanel* tower = tasks->content[2].get();
    ASSERT_EQ(tower->achievement()->id, 3);
    EXPECT_TRUE(Shown(tower->advanceButton.get()));
    EXPECT_FALSE(tower->advanceButton->interactable());
    // Called past the disabled button: with no screen to go to, it must simply return and leave
    // the rows as they are.
    tower->Advance();

    // The daily reset while the screen is open refreshes the rows in place.
    GameState::Achievements->RefreshDaily();
    EXPECT_EQ(tasks->content.size(), 5u);
    // Includes row 1, claimed above, which the reset makes open again.
    for (const auto& row : tasks->content) EXPECT_FALSE(row->achievement()->finished);
}

TEST_F(MetaScreensTest, TieredRowShowsPassedThresholdAndNextTier) {
    Statistic::Add("weapons_acquired", 12);
    tasks->Show();
    tasks->weaponToggle->SetIsOn(true);
    ASSERT_EQ(tasks->content.size(), 15u);
    AchievementPanel& row = *tasks->content[0];
    ASSERT_EQ(row.achievement()->id, 0);
    // The counter is not capped at the threshold: 12 acquired against a first tier of 5.
    EXPECT_EQ(row.progress->text, "<color=white>12</color>/5");
    row.Claim();
    EXPECT_EQ(row.description->text, "Acquire 6 weapons");
    // The next tier asks for 6 and 12 are already acquired, so the row can be claimed again
    // straight away.
    EXPECT_TRUE(Shown(row.claimButton.get()));
}

TEST_F(MetaScreensTest, PassTilesQueuesAndLabels) {
    auto& season = *GameState::Battlepass;
    // A tier takes 60 points: 200 is three full tiers plus 20, which gives tier 4 with 20 of 60 in
    // the labels below.
    season.AddPoints(200);
    // Three of the four reached free rewards are taken, leaving id 4 alone in the free queue,
    // while all four premium ones still wait.
    for (int i = 0; i < 3; ++i) season.FreeRewardClaimed();
    pass->Show();
    StepFrames(1); // destroyed claim buttons are freed at the frame's end
    ASSERT_EQ(pass->content.size(), 62u);
    ASSERT_EQ(pass->freeRewardQueue.size(), 1u);
    EXPECT_EQ(pass->freeRewardQueue.front()->id, 4);
    EXPECT_EQ(pass->premiumRewardQueue.size(), 4u);
    EXPECT_EQ(pass->content[0]->bg->color, BattlePassRewardButton::kClaimedColor);
    EXPECT_FALSE(pass->content[4]->claimButton) << "tile 5 is ahead";
    EXPECT_EQ(pass->tierCounter->text, "TIER 4/30");
    EXPECT_EQ(pass->currentTierPointsCounter->text, "<color=white>20</color>/60");

    // The fixture builds no toast, so one is put together here and linked to UI::ShortMessage,
    // where the refused tap below writes its message.
    ShortMessagePopup* toast = nullptr;
    {
        GameObject* go = GameObject::Create("Toast", ui->transform());
        go->AddComponent<RectTransform>();
        toast = go->AddComponent<ShortMessagePopup>();
        toast->label = go->AddComponent<Text>();
        UI::ShortMessage = toast;
    }
    // Rewards are claimed strictly from the front of the queue: tapping the fourth changes nothing
    // but the toast, while tapping the front one pays and shortens the queue from 4 to 3.
    BattlePassRewardButton* fourth = pass->premiumRewardQueue[3];
    fourth->OnTap();
    EXPECT_EQ(toast->label->text, "Claim previous reward first!");
    EXPECT_EQ(season.premiumRewardClaimedCount, 0);
    pass->premiumRewardQueue.front()->OnTap();
    EXPECT_EQ(season.premiumRewardClaimedCount, 1);
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 350);
    EXPECT_EQ(pass->premiumRewardQueue.size(), 3u);

    season.debug_reset();
    EXPECT_EQ(pass->freeRewardQueue.size(), 1u) << "a season reset rebuilds the rows";
    // With no points the first tier already counts as reached, so each queue starts with one
    // reward.
    EXPECT_EQ(pass->premiumRewardQueue.size(), 1u);
    // Thirty tiers at 60 points use up exactly 1800, so the counter moves on to 31 although the
    // label's total stays at 30.
    season.AddPoints(1800);
    pass->RecreateContent();
    EXPECT_EQ(pass->tierCounter->text, "TIER 31/30");

    struct Case {
        float progress, position;
    };
    // A small progress such as 0.05 is held at the start of the list, while the middle and the end
    // map to themselves.
    const Case cases[] = {{0, 0}, {0.05f, 0}, {0.5f, 0.5f}, {1, 1}};
    for (const auto& c : cases) EXPECT_NEAR(BattlePassScreen::ScrollPosition(c.progress), c.position, 1e-5f);
}

TEST_F(MetaScreensTest, MailPopupSelectsTheNewestAndClaimsAndDeletes) {
    Clock::SetFixed(At(10, 10));
    // Picks the constructor with or without a reward item; both give the message a lifetime of one
    // day.
    auto message = [](const char* title, bool reward, bool special) {
        return reward
                   ? std::make_shared<MailMessage>(title, "Body", 1, Item(ItemType::rareShards, 20), special)
                   : std::make_shared<MailMessage>(title, "Body", 1, special);
    };
    Mail::AddMail(message("Oldest", false, false));
    Mail::AddMail(message("Middle", true, true));
    Mail::AddMail(message("Newest", true, false));
    mail->Open();
    ASSERT_EQ(mail->messages.size(), 3u);
    // The popup lists mail newest first, the reverse of the box: row 0 here is mailBox()[2].
    EXPECT_EQ(mail->messages[0]->message()->mailMessage->title, "Newest");
    // Opening selects the newest message, and selecting it marks it as read, so its dot is gone
    // and a save is requested.
    EXPECT_TRUE(Mail::mailBox()[2]->read);
    EXPECT_FALSE(mail->messages[0]->notification->activeSelf());
    EXPECT_TRUE(mail->messages[1]->notification->activeSelf());
    EXPECT_EQ(mail->messages[1]->subj->text, "<color=yellow>Middle</color>");
    EXPECT_TRUE(mail->notify());
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    // Mail of day 10 ends at midnight of day 12. At 10:00 that is 38 hours away and is rounded up
    // to 2 days; a day later the remaining 14 hours read as 1 day, in the singular.
    EXPECT_EQ(mail->message->text,
              "Body\n\n<i><size=26><color=#57A7DE>3/10/2026\nExpires in 2 days</color></size></i>");
    Clock::SetFixed(At(11, 10));
    // Recomputes the countdown for the open message without reopening the popup.
    mail->UpdateVisuals();
    EXPECT_EQ(mail->message->text,
              "Body\n\n<i><size=26><color=#57A7DE>3/10/2026\nExpires in 1 day</color></size></i>");
    // Claim and delete take turns: a waiting reward shows only the claim button, and deletion is
    // offered once it has been paid.
    EXPECT_TRUE(Shown(mail->claimButton.get()));
    EXPECT_FALSE(Shown(mail->deleteButton.get()));

    mail->Claim();
    EXPECT_EQ(inventory().AmountOf(ItemType::rareShards), 20);
    EXPECT_FALSE(Shown(mail->claimButton.get()));
    EXPECT_TRUE(Shown(mail->deleteButton.get()));
    mail->Delete();
    ASSERT_EQ(mail->messages.size(), 2u);
    // After a deletion the selection moves on to the next newest message.
    EXPECT_EQ(mail->selected()->mailMessage->title, "Middle");
    EXPECT_EQ(mail->subj->text, "Middle") << "no highlight in the detail";
    mail->Close();
    EXPECT_TRUE(mail->messages.empty());

    // Cuts the box down to its first entry, the oldest message. It has no reward, so it can be
    // deleted without a claim, which leads to the empty state.
    Mail::mailBox().resize(1);
    mail->Open();
    mail->Delete();
    EXPECT_TRUE(Shown(mail->noMessages.get()));
    EXPECT_FALSE(Shown(mail->subj.get()));
}

TEST_F(MetaScreensTest, SpecialsTabsAndFundPanel) {
    Fire(ZVEvent::GameStarted);
    specials->Show();
    // Firing GameStarted has put three specials on offer, each with its own tab.
    ASSERT_EQ(specials->m_toggles.size(), 3u);
    auto* fund = dynamic_cast<CrystalFundPanel*>(specials->m_screens[0].get());
    ASSERT_NE(fund, nullptr);
    EXPECT_FALSE(fund->fund()->notify) << "opening the tab clears its attention";
    GameState::Activities->campaign->actIndex = 2; // one act completed
    // The slots were filled before the act index changed, so the panel is disposed and set up
    // again, and slot references are taken only afterwards.
    fund->Dispose();
    fund->Init();
    CrystalFundTierSlot& act3 = *fund->m_content[1];
    EXPECT_EQ(act3.counter->text, "<color=white>1</color>/3");
    EXPECT_NEAR(act3.progress->value(), 1.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(act3.claimButton->gameObject()->activeSelf());
    // The button is visible before the goal is met but stays disabled at 1 of 3 acts.
    EXPECT_FALSE(act3.claimButton->interactable());

    CrystalFundTierSlot& act1 = *fund->m_content[0];
    act1.Claim();
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 0) << "the fund is not taken";
    // Taking the fund a second time must have no further effect.
    fund->Take();
    fund->Take();
    EXPECT_TRUE(fund->fund()->purchased);
    EXPECT_FALSE(fund->offerBlock->activeSelf());
    EXPECT_TRUE(fund->ownedLabel->activeSelf());
    // The same call that paid nothing before now succeeds, as the fund is owned.
    act1.Claim();
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 2700);
    EXPECT_TRUE(act1.claimed->activeSelf());

    // From one day up the text shows days and hours, so 26 hours is 1d 2h. Below that it is hours,
    // minutes and seconds without leading zeros, as in 23:5:0.
    EXPECT_EQ(SpecialPanel::CountdownText(TimeSpan::FromHours(26)), "1d 2h");
    EXPECT_EQ(SpecialPanel::CountdownText(TimeSpan::FromMinutes(23 * 60 + 5)), "23:5:0");
    // A started day counts as a whole one: 29 days and 1 hour is shown as 30.
    EXPECT_EQ(MonthlyPassPanel::RemainingDaysText(TimeSpan::FromHours(29 * 24 + 1)),
              "Remaining Days <color=white>30</color>");
}

TEST_F(MetaScreensTest, OnlyThePassesRemainAfterFiveDays) {
    Fire(ZVEvent::GameStarted);
    // One tick beyond five full days, just past the end of the timed offers.
    Clock::SetFixed(kStart.AddDays(5).AddTicks(1));
    GameState::Specials->UpdateSpecials(false);
    specials->Show();
    ASSERT_EQ(specials->m_toggles.size(), 1u);
    EXPECT_NE(dynamic_cast<MonthlyPassPanel*>(specials->m_screens[0].get()), nullptr);
    // The fund can still be looked up after its tab has gone, but it must no longer ask for
    // attention.
    EXPECT_FALSE(GameState::Specials->Get<SpecialCrystalFund>()->notify);
}

} // namespace
} // namespace Grimward::Testing
