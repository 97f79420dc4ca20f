// Tasks, season pass and mail through the real root, headless, the way a player reaches them.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/foundation/EventManager.h"
#include "game/meta/Achievement.h"
#include "game/meta/ui/AchievementPanel.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/BattlePassRewardButton.h"
#include "game/meta/ui/BattlePassScreen.h"
#include "game/meta/BattlepassManager.h"
#include "game/meta/Mail.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ui/MailToggle.h"
#include "game/meta/ReceivedMail.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/Notification.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

// Drives the game through its shared UI and GameState objects. References taken from them belong
// to one boot and must be fetched again after a restart.
class TasksEndToEndTest : public RootTest {
protected:
    // Saves and tears the root down but does not start it again: the caller has to call Boot
    // before touching any screen.
    static void Restart() {
        GameState::SaveProfile();
        StepFrames(2);
        Reset();
    }
    // Does nothing to a popup that is missing or already hidden, so it can follow a claim whether
    // or not one was shown.
    static void CloseItemsPopup() {
        if (UI::ItemsPopup && UI::ItemsPopup->gameObject()->activeSelf()) UI::ItemsPopup->Close();
        StepFrames(1);
    }
    // Searches by task id because rows change place when a task is finished. Returns null when no
    // row shows that id.
    static AchievementPanel* RowOf(int id) {
        for (const auto& row : UI::Achievements->content)
            if (row && row->achievement()->id == id) return row.get();
        return nullptr;
    }
    static bool BadgeLit(const Ref<Notification>& badge) {
        return badge && badge->notification && badge->notification->activeSelf();
    }
};

TEST_F(TasksEndToEndTest, TasksPassAndMailFromTheHub) {
    MainScreen& hub = *UI::Main;
    Shot("hub");
    ASSERT_TRUE(hub.TasksButton && hub.TasksButton->interactable());
    EXPECT_TRUE(BadgeLit(hub.tasksNotification)) << "the launch counts for \"Start campaign battle\"";

    // TASKS opens the tasks screen on the daily tab.
    Tap(*hub.TasksButton);
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Achievements->isCurrent());
    Shot("tasks_daily");
    AchievementPanel* row = RowOf(1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->claimButton->gameObject()->activeInHierarchy());
    // The amount and a copy of the reward are taken before the tap, so the comparison afterwards
    // does not depend on what the claim does to the row or its task.
    const int before = Inventory().AmountOf(row->achievement()->reward().itemType);
    const Item reward = row->achievement()->reward();
    Tap(*row->claimButton);
    StepFrames(2);
    EXPECT_TRUE(GameState::Achievements->dailyAchievements[1]->finished);
    EXPECT_EQ(Inventory().AmountOf(reward.itemType), before + reward.amount);
    EXPECT_EQ(row->transform()->GetSiblingIndex(), row->transform()->parent()->childCount() - 1)
        << "a finished row goes last";
    CloseItemsPopup();
    UI::Achievements->weaponToggle->SetIsOn(true);
    StepFrames(2);
    Shot("tasks_weapons");
    UI::Achievements->Back();
    StepSeconds(0.6);

    // The claim holds after a restart.
    Restart();
    Boot();
    EXPECT_TRUE(GameState::Achievements->dailyAchievements[1]->finished);

    // Past UTC midnight the daily reset delivers the login mail; the badge lights and the popup pays.
    MainScreen& hub2 = *UI::Main;
    EXPECT_FALSE(BadgeLit(hub2.mailNotification));
    // Thirteen hours cross midnight from any start at 11:00 or later. The seconds stepped
    // afterwards let the running game notice the new day and deliver the mail.
    Clock::Advance(TimeSpan::FromHours(13));
    StepSeconds(2.5);
    ASSERT_EQ(Mail::messagesCount(), 1);
    EXPECT_TRUE(BadgeLit(hub2.mailNotification));
    EXPECT_FALSE(GameState::Achievements->dailyAchievements[1]->finished) << "the daily list started over";
    Tap(*hub2.mailButton);
    StepFrames(2);
    MailPopup& mail = *hub2.mailPopup;
    ASSERT_TRUE(mail.gameObject()->activeInHierarchy());
    ASSERT_EQ(mail.messages.size(), 1u);
    // Opening the popup is enough to mark the shown mail as read; the claim comes later and is a
    // separate step.
    EXPECT_TRUE(Mail::mailBox()[0]->read);
    EXPECT_EQ(mail.subj->text, "Daily Login Reward");
    Shot("mail_popup");
    // Read after the mail arrives and before the claim, so the 20 shards can come from the tap
    // alone and not from delivery.
    const int shards = Inventory().AmountOf(ItemType::rareShards);
    Tap(*mail.claimButton);
    StepFrames(2);
    EXPECT_EQ(Inventory().AmountOf(ItemType::rareShards), shards + 20);
    EXPECT_TRUE(mail.deleteButton->gameObject()->activeSelf());
    CloseItemsPopup();
    mail.Close();
    StepFrames(1);
    EXPECT_FALSE(BadgeLit(hub2.mailNotification));

    // Kills make pass tiles claimable; the claims hold after a restart.
    for (int i = 0; i < 130; ++i) EventManager::TriggerEvent(ZVEvent::EnemyKilled);
    ASSERT_TRUE(hub2.battlePassPanel);
    Tap(*hub2.battlePassPanel->GetComponent<Button>());
    StepSeconds(0.6);
    auto* pass = dynamic_cast<BattlePassScreen*>(ScreenBase::currentScreen());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->tierCounter->text, "TIER 3/30");
    ASSERT_EQ(pass->freeRewardQueue.size(), 3u);
    ASSERT_EQ(pass->premiumRewardQueue.size(), 3u);
    Shot("battle_pass");
    BattlePassRewardButton* third = pass->freeRewardQueue[2];
    // The third tile is tried while the first two are still unclaimed, so the call must leave the
    // free count at 0.
    pass->ClaimFreeReward(third);
    EXPECT_EQ(GameState::Battlepass->freeRewardClaimedCount, 0) << "claims go in track order";
    const int crystals = Inventory().AmountOf(ItemType::crystals);
    // The front tile is next in order and is accepted. The two tracks keep separate counts, so the
    // premium claim goes through with nothing claimed on the free one.
    Tap(*pass->premiumRewardQueue.front()->claimButton->GetComponent<Button>());
    StepFrames(2);
    EXPECT_EQ(GameState::Battlepass->premiumRewardClaimedCount, 1);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystals + 350);
    CloseItemsPopup();
    Restart();
    Boot();
    EXPECT_EQ(GameState::Battlepass->premiumRewardClaimedCount, 1);
    // The points are saved together with the claims; otherwise the tier would fall back after a
    // restart while its reward stayed claimed.
    EXPECT_EQ(GameState::Battlepass->passPointsCounter, 130);
}

} // namespace
} // namespace Grimward::Testing
