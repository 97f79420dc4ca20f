// The cargo runs through the real root: the bottom menu's CARGO entry, a launch, the arrival on the
// hub's summary, the collection, and the ships kept across a restart.
#include "tests/arsenal/ui/RootFixture.h"

#include "engine/core/Clock.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/RavenActivity.h"
#include "game/missions/ui/RavenMainButton.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/missions/ui/RavenSlotUI.h"
#include "game/story/StoryManager.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/Notification.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialPopup.h"

namespace Grimward::Testing {
namespace {

// Positions in UI::MainMenu->buttons, so they have to follow the order of the menu's entries.
constexpr int kHubEntry = 2, kEventsEntry = 4, kCargoEntry = 5;

// Drives a booted game through taps. The helpers look up the screen, the ships and the summary on
// each call instead of caching them, so they also work after a restart has replaced those objects.
class RavenScreenTest : public RootTest {
protected:
    // A failed assertion here leaves just this helper and not the calling test, so callers check
    // for themselves that the expected screen or widget is there.
    void OpenFromMenu(int entry) {
        MainMenuButton& button = *UI::MainMenu->buttons[size_t(entry)];
        ASSERT_TRUE(button.IsInteractable());
        Tap(button);
        StepSeconds(0.6);
    }
    // Campaign progress as the menu counts it: levels completed, act by act.
    static void SetCampaignProgress(int completed) {
        MainDailyActivity& campaign = *GameState::Activities->campaign;
        // Starts over from act 1, level 1 and steps forward until the campaign reports enough
        // completed levels, so a lower count than the current one works too. From the last level
        // of act 1 the next step is act 2, level 1.
        campaign.actIndex = 1;
        campaign.levelIndex = 1;
        while (campaign.totalCompletedLevels() < completed) {
            if (campaign.levelIndex < campaign.currentActLevelsCount()) {
                ++campaign.levelIndex;
            } else {
                ++campaign.actIndex;
                campaign.levelIndex = 1;
            }
        }
        // The loop moves just the campaign's indices, so the profile's progress is set to match,
        // and the buttons are then told to work out their locks again.
        GameState::profile->SetProgress(completed);
        MainMenuButton::updateAllButtons().Invoke();
    }
    static RavenScreen& Screen() { return *dynamic_cast<RavenScreen*>(UI::Raven.get()); }
    static RavenActivity& Ships() { return *GameState::Activities->raven; }
    // Can return null, so the test asserts the result before it reads from it.
    static RavenMainButton* Summary() {
        return UI::Main->gameObject()->GetComponentInChildren<RavenMainButton>();
    }
};

TEST_F(RavenScreenTest, SendCollectAndKeepAcrossARestart) {
    SetCampaignProgress(6);
    OpenFromMenu(kCargoEntry);
    ASSERT_TRUE(Screen().isCurrent());
    // Used only up to the restart; after Boot the ships are read anew through Ships().
    RavenSlotUI& first = *Screen().slots[0];
    EXPECT_EQ(first.statusLine->text, "<color=yellow>Ready to launch</color>");
    EXPECT_TRUE(first.notification->activeSelf());
    Shot("cargo_screen");

    Tap(first);
    ASSERT_TRUE(Screen().missionPopup->activeSelf());
    EXPECT_FALSE(Screen().mainContent->activeSelf());
    // No cargo is chosen yet, so there is nothing to launch. The tap on the first item brings up
    // the selection marker at that item's position.
    EXPECT_FALSE(Screen().startButton->gameObject()->activeSelf());
    Tap(*Screen().items[0]);
    EXPECT_TRUE(Screen().selection->gameObject()->activeSelf());
    EXPECT_EQ(Screen().selection->anchoredPosition(), Screen().items[0]->anchoredPosition());
    Shot("cargo_popup");
    Tap(*Screen().startButton);
    EXPECT_EQ(UI::ShortMessage->label->text, RavenScreen::kMissionStartedMessage);
    EXPECT_FALSE(Screen().missionPopup->activeSelf());
    // Copied by value, because the amount is needed for the payment check after the ship has been
    // emptied.
    const Item cargo = Ships().ravens[0]->item();
    EXPECT_EQ(cargo.itemType, ItemType::credits);
    EXPECT_EQ(first.statusLine->text, "ETA <color=lime>1m 0sec</color>");

    // A tap on a ship under way gives a message instead of opening the popup.
    Tap(first);
    EXPECT_EQ(UI::ShortMessage->label->text, RavenSlotUI::kInProgressMessage);
    // One second more than the one-minute trip. The steps that follow let the slot on screen catch
    // up with the new status.
    Clock::Advance(TimeSpan::FromSeconds(61));
    StepSeconds(1.2);
    EXPECT_TRUE(first.completed->activeSelf());
    Shot("cargo_arrived");

    // The hub's summary and the menu badge tell of the arrival.
    OpenFromMenu(kHubEntry);
    StepSeconds(0.5);
    ASSERT_NE(Summary(), nullptr);
    Shot("cargo_hub_summary");
    // A ship that has arrived counts as available even before its cargo is collected, hence 3 and
    // not 2.
    EXPECT_EQ(Summary()->info->text,
              "<color=white>3</color> ships available\n<color=yellow>CARGO ARRIVED</color>");
    EXPECT_TRUE(Summary()->notification->activeSelf());
    auto* badge = UI::MainMenu->buttons[size_t(kCargoEntry)]->GetComponent<Notification>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->notification->activeSelf());

    Tap(*Summary());
    StepSeconds(0.6);
    ASSERT_TRUE(Screen().isCurrent());
    // Read right before the claim, so that the cargo is the only difference expected afterwards.
    const int before = Inventory().AmountOf(ItemType::credits);
    Tap(first);
    Tap(first); // the ship is home again: this opens the popup, it does not pay twice
    EXPECT_EQ(Inventory().AmountOf(ItemType::credits), before + cargo.amount);
    EXPECT_TRUE(UI::ItemsPopup->gameObject()->activeSelf());
    Screen().CloseMissionPopup();

    // A ship on a long trip survives a restart.
    Ships().ravens[2]->SendRaven(Item(ItemType::crystals, 120), TimeSpan::FromHours(6));
    // Sending a ship only requests a save, so frames have to run for it to be written before Reset
    // drops the running game.
    StepFrames(2);
    Reset();
    Boot();
    EXPECT_EQ(Ships().ravens[2]->status(), RavenSlotStatus::InProgress);
    EXPECT_EQ(Ships().ravens[2]->item(), Item(ItemType::crystals, 120));
    // The first ship was collected before the restart, so it must come back empty and not offer
    // its cargo again.
    EXPECT_EQ(Ships().ravens[0]->status(), RavenSlotStatus::ReadyToLaunch);
}

// At the starting progress both entries are locked. Four completed levels open the cargo entry but
// not yet the events entry.
TEST_F(RavenScreenTest, EntriesStayLockedBeforeTheirProgress) {
    MainMenuButton::updateAllButtons().Invoke();
    EXPECT_FALSE(UI::MainMenu->buttons[size_t(kCargoEntry)]->IsInteractable());
    EXPECT_FALSE(UI::MainMenu->buttons[size_t(kEventsEntry)]->IsInteractable());
    SetCampaignProgress(4);
    EXPECT_TRUE(UI::MainMenu->buttons[size_t(kCargoEntry)]->IsInteractable());
    EXPECT_FALSE(UI::MainMenu->buttons[size_t(kEventsEntry)]->IsInteractable());
}

TEST_F(RavenScreenTest, TheStoryWalksThroughTheFirstLaunch) {
    SetCampaignProgress(6);
    ASSERT_TRUE(GameState::ME->storyManager->PlayCinematic("CA2L2", nullptr));
    Tutorial& tut = *UI::Tutorial;
    TutorialPopup& bubble = *tut.BasicPopup;
    // The story takes a varying number of frames to reach its bubble, so this waits for up to 300
    // of them; the assertion after it turns a timeout into a failure.
    for (int i = 0; i < 300 && !bubble.gameObject()->activeInHierarchy(); ++i) StepFrames(1);
    ASSERT_TRUE(bubble.gameObject()->activeInHierarchy());
    Tap(*bubble.button);
    StepSeconds(0.5);
    Tap(*UI::MainMenu->buttons[size_t(kCargoEntry)]); // the bar tutorial's button
    StepSeconds(0.8);
    ASSERT_TRUE(Screen().isCurrent());
    // Each pointer stands over the control it names; a tap on it goes on with the quest.
    struct Step {
        // A pointer to a member, so the table names which pointer to use and the loop reads it
        // from the tutorial when that step's turn comes.
        Ref<GameObject> Tutorial::*pointer;
        const char* name;
    };
    const Step steps[] = {{&Tutorial::RavenOne, "RavenOne"},
                          {&Tutorial::RavenItem, "RavenItem"},
                          {&Tutorial::RavenSend, "RavenSend"}};
    for (const Step& step : steps) {
        // Must be active at this point, which shows that the tap of the step before moved the
        // quest on.
        GameObject* pointer = (tut.*step.pointer).get();
        ASSERT_TRUE(pointer && pointer->activeInHierarchy()) << step.name;
        // The tap on the first ship must have opened the popup, since the cargo items are chosen
        // there.
        if (step.pointer == &Tutorial::RavenItem) {
            EXPECT_TRUE(Screen().missionPopup->activeSelf());
            Shot("cargo_story_pointer");
        }
        Tap(*pointer->GetComponent<Button>());
        // Gives the quest time to react and show the next pointer.
        StepFrames(2);
    }
    EXPECT_EQ(Ships().ravens[0]->status(), RavenSlotStatus::InProgress);
    EXPECT_EQ(Ships().ravens[0]->item().itemType, ItemType::credits);
    EXPECT_FALSE(log().Contains("UI.Raven"));
}

} // namespace
} // namespace Grimward::Testing
