/*
 * Drives the menu bar, its buttons, a notification badge and the tutorial bubbles through
 * navigation and stepped frames, then checks what ends up on screen. The fixture builds a bar with
 * four buttons, hides it and calls Init, so the bar first appears when a test shows a screen.
 * Screen switches pass through the fader made by the shared fixture, which is why tests step time
 * between showing a screen and looking at the bar. Button clicks are collected as indices in one
 * list, which lets a test tell a button's own action from a tutorial's.
 */
#include "tests/ui/ShellFixture.h"

#include "engine/platform/Screen.h"

#include "game/ui/INotifier.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Notification.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"

namespace Grimward {
namespace {

class PlainScreen : public ScreenBase {
public:
    // Each call makes new settings, so two visits to the same screen don't share state. They are
    // set before ShowThisScreen, which starts the switch.
    void Show() {
        m_settings = std::make_shared<ScreenSettings>();
        ShowThisScreen();
    }

protected:
    void Init() override {}
};

class Notifier : public Behaviour, public INotifier {
public:
    // Flipped by the test to choose what the badge is told on its next read.
    bool value = true;
    bool notify() const override { return value; }
};

class MenuTest : public ShellTest {
protected:
    // The base SetUp goes first because MakeRect parents to the canvas it creates. Init goes last,
    // once the bar has its buttons and both blockers.
    void SetUp() override {
        ShellTest::SetUp();
        mainScreen = MakeScreen("Armory");
        otherScreen = MakeScreen("Battle");
        mapScreen = MakeScreen("Map");
        // These two count as main screens: the bar is expected to stay for them and to slide away
        // for otherScreen, which is not registered here.
        UI::Armory = mainScreen;
        UI::Map = mapScreen;

        RectTransform* bar = MakeRect("Menu");
        // The anchors span the full width along the bottom edge, so a size delta of 0 by 120 means
        // as wide as the canvas and 120 high.
        bar->SetAnchors({0, 0}, {1, 0});
        bar->SetSizeDelta({0, 120});
        menu = bar->gameObject()->AddComponent<MainMenu>();
        menu->menuRaycastBlocker = MakeRect("Blocker", bar)->gameObject();
        menu->raycastBlocker = MakeRect("TutorialBlocker")->gameObject();
        // Starts off so that the tutorial test can see ShowTutorial turn it on.
        menu->raycastBlocker->SetActive(false);
        RectTransform* selection = MakeRect("Selection", bar);
        for (int i = 0; i < 4; ++i) {
            RectTransform* slot = MakeRect("Button" + std::to_string(i), bar);
            // Each button takes a quarter of the bar: button 2 runs from 0.5 to 0.75 of its width.
            slot->SetAnchors({0.25f * float(i), 0}, {0.25f * float(i + 1), 1});
            auto* button = slot->gameObject()->AddComponent<MainMenuButton>();
            // Fixes the order the tests rely on: button 0 opens Armory, 1 Locked, 2 Map and 3
            // Battle.
            PlainScreen* screens[] = {mainScreen, MakeScreen("Locked"), mapScreen, otherScreen};
            button->screen = screens[i];
            button->unlockAfterLevel = i == 1 ? 5 : 0; // no campaign progress: button 1 stays locked
            button->label = MakeText("Label", slot);
            button->lockedIcon = MakeRect("Lock", slot)->gameObject();
            // One frame is shared by all four buttons, so it has to move to whichever is active.
            button->selection = selection;
            button->RotatingTap = MakeRect("Tap", slot);
            button->TutorialPopup = MakeRect("Bubble", slot);
            button->TutorialText = MakeText("BubbleText", slot);
            button->RotatingTap->gameObject()->SetActive(false);
            button->TutorialPopup->gameObject()->SetActive(false);
            // The index is captured by value because the callback runs long after the loop has
            // ended.
            button->onClick.Add([this, i] { clicked.push_back(i); });
            menu->buttons.emplace_back(button);
        }
        bar->gameObject()->SetActive(false);
        menu->Init();
    }

    PlainScreen* MakeScreen(const std::string& name) {
        GameObject* go = MakeRect(name)->gameObject();
        auto* screen = go->AddComponent<PlainScreen>();
        go->SetActive(false);
        return screen;
    }

    bool Shown() const { return menu->gameObject()->activeSelf(); }
    // Reads 0 when the bar is fully in and drops below 0 as it slides out.
    float BarY() const { return menu->rt->anchoredPosition().y; }

    PlainScreen* mainScreen = nullptr;
    PlainScreen* otherScreen = nullptr;
    PlainScreen* mapScreen = nullptr;
    MainMenu* menu = nullptr;
    std::vector<int> clicked;
};

TEST_F(MenuTest, SlidesWithNavigationOnGameTime) {
    mainScreen->Show(); // the first screen: the bar slides in
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(menu->menuRaycastBlocker->activeSelf());
    // At 0.1 s the bar is caught partway, between -120 and 0; at 0.35 s it has arrived. Its own
    // blocker is on during the slide and off once the bar rests.
    StepSeconds(0.1);
    EXPECT_LT(BarY(), 0.0f);
    EXPECT_GT(BarY(), -120.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
    EXPECT_FALSE(menu->menuRaycastBlocker->activeSelf());
    EXPECT_EQ(MainMenuButton::activeButton.get(), menu->buttons[0].get());

    otherScreen->Show(); // leaving the main screens
    StepSeconds(0.1);
    // Show is ignored during a hide, so the bar must still be gone 0.5 s later.
    menu->Show(); // while the hide slide runs: nothing
    StepSeconds(0.5);
    EXPECT_FALSE(Shown());

    otherScreen->Back();
    StepSeconds(0.6);
    EXPECT_TRUE(Shown());
    // Passing true hides the bar at once: no frame runs before the check.
    menu->Hide(true);
    EXPECT_FALSE(Shown());
}

// A switch away from the main screens that another switch to a main screen replaces before the fader
// covers: the bar had started to slide away, and must come back for the screen that ends up current.
TEST_F(MenuTest, BarFollowsTheScreenThatEndsUpCurrent) {
    mainScreen->Show();
    StepSeconds(0.5);
    otherScreen->Show(); // the bar starts to slide away
    // One frame is 1/30 s, short of the 0.1 s the fader needs to cover, so otherScreen has not
    // become current yet.
    StepFrames(1);
    mapScreen->Show(); // replaces the switch before it covered
    StepSeconds(0.6);
    // Stops here if navigation landed elsewhere, since the bar checks below assume the map screen.
    ASSERT_EQ(ScreenBase::currentScreen(), mapScreen);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(BarY(), 0.0f);
    EXPECT_FALSE(menu->menuRaycastBlocker->activeSelf());
    EXPECT_EQ(MainMenuButton::activeButton.get(), menu->buttons[2].get());
}

// A window resize moves the buttons; the selection frame stays on the active one.
TEST_F(MenuTest, SelectionFrameFollowsTheLayoutAfterAResize) {
    mainScreen->Show();
    StepSeconds(0.5);
    RectTransform* button = menu->buttons[0]->rectTransform();
    RectTransform* frame = menu->buttons[0]->selection.get();
    // Kept as a copy, because the button's position is read again after the resize.
    const Vector3 before = button->position();
    EXPECT_NEAR((frame->position() - before).magnitude(), 0.0f, 1e-3f);

    Screen::SetResolution(1280, 1024);
    StepFrames(2);
    // Shows that the button really moved; otherwise a frame that ignored the resize would pass the
    // next check too.
    ASSERT_GT((button->position() - before).magnitude(), 1.0f) << "the resize moved nothing";
    EXPECT_NEAR((frame->position() - button->position()).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(frame->sizeDelta().x, button->rect().width, 1e-3f);
}

// Covers three states. The active button can't be tapped and has the pressed colour, the locked
// one can't be tapped and shows its colour and icon, and the plain one can be tapped.
TEST_F(MenuTest, LockedActiveAndPlainButtons) {
    mainScreen->Show();
    StepSeconds(0.5);
    MainMenuButton& active = *menu->buttons[0];
    MainMenuButton& locked = *menu->buttons[1];
    MainMenuButton& plain = *menu->buttons[2];
    EXPECT_FALSE(active.interactable());
    EXPECT_EQ(active.label->color, active.pressedColor);
    EXPECT_FALSE(locked.interactable());
    EXPECT_EQ(locked.label->color, locked.lockedColor);
    EXPECT_TRUE(locked.lockedIcon->activeSelf());
    EXPECT_TRUE(plain.interactable());
    EXPECT_FALSE(plain.lockedIcon->activeSelf());

    PointerEventData tap;
    plain.OnPointerClick(tap);
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(MainMenuButton::activeButton.get(), &plain);
    // A tap on the locked button adds nothing, so the list still holds just the 2 from the plain
    // button.
    locked.OnPointerClick(tap);
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(MenuTest, TutorialLetsOnlyItsButtonRespond) {
    mainScreen->Show();
    StepSeconds(0.5);
    int tutorialTaps = 0;
    // During the tutorial even button 3, which is unlocked, stops responding. The tap on button 2
    // ends it.
    menu->ShowTutorial(2, "Open it", [&] { ++tutorialTaps; });
    MainMenuButton& target = *menu->buttons[2];
    EXPECT_TRUE(menu->raycastBlocker->activeSelf());
    EXPECT_NEAR(target.TutorialPopup->pivot().x, 0.44f, 1e-5);
    EXPECT_EQ(target.TutorialText->text, "Open it");
    EXPECT_FALSE(menu->buttons[3]->interactable());

    PointerEventData tap;
    target.OnPointerClick(tap);
    EXPECT_EQ(tutorialTaps, 1);
    EXPECT_TRUE(clicked.empty()); // the tutorial tap replaces the button's own action
    EXPECT_FALSE(menu->raycastBlocker->activeSelf());
    EXPECT_FALSE(target.TutorialPopup->gameObject()->activeSelf());
    EXPECT_TRUE(menu->buttons[3]->interactable());
    // Ending the tutorial gives each button its own state back instead of enabling them all:
    // button 3 responds again, button 1 stays locked.
    EXPECT_FALSE(menu->buttons[1]->interactable());
}

TEST_F(MenuTest, BadgeFollowsItsNotifierOnlyWhenEnabled) {
    GameObject* go = MakeRect("Badge")->gameObject();
    // Kept inactive while being built, so the badge is switched on with its notifier and dot
    // already set.
    go->SetActive(false);
    auto* notifier = go->AddComponent<Notifier>();
    auto* badge = go->AddComponent<Notification>();
    badge->notifier = static_cast<INotifier*>(notifier);
    badge->notification = MakeRect("Dot", go->transform())->gameObject();
    go->SetActive(true);
    EXPECT_TRUE(badge->notification->activeSelf());
    badge->Disable();
    // Switched off and on while the notifier still says true, to show that Disable outlasts a
    // reactivation.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(badge->notification->activeSelf()); // disabled stays hidden
    // Changed before Enable, so the dot stays hidden only if Enable asks the notifier instead of
    // just showing it.
    notifier->value = false;
    badge->Enable();
    EXPECT_FALSE(badge->notification->activeSelf());
}

TEST_F(MenuTest, TutorialBubbles) {
    GameObject* go = MakeRect("Bubble")->gameObject();
    auto* bubble = go->AddComponent<TutorialPopup>();
    bubble->label = MakeText("Label", go->transform());
    bubble->rt = MakeRect("Catcher", go->transform())->gameObject()->AddComponent<RaycastTarget>();
    bubble->button = MakeRect("Button", go->transform())->gameObject()->AddComponent<Button>();
    int first = 0, second = 0;
    bubble->Show("one", [&] { ++first; });
    // A second Show replaces the first action rather than adding to it, so one click gives first 0
    // and second 1.
    bubble->Show("two", [&] { ++second; });
    bubble->button->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(bubble->rt->raycastTarget);
    // A null action also clears the previous one: the click runs nothing and second stays at 1.
    bubble->Show("three", nullptr);
    bubble->button->onClick.Invoke();
    EXPECT_EQ(second, 1);
    bubble->DoNotLockInput();
    EXPECT_FALSE(bubble->rt->raycastTarget);

    GameObject* panelGo = MakeRect("Loadout")->gameObject();
    auto* loadout = panelGo->AddComponent<TutorialLoadoutPopup>();
    loadout->panel = MakeRect("Panel", panelGo->transform());
    loadout->panel->SetLocalPosition({10, 20, 0});
    loadout->Show("main", "tap");
    // Moves x alone, from (10, 20) to (300, 20). Deactivating the popup puts x back to 10, so one
    // step's position doesn't carry over to the next.
    loadout->SetPosition(300);
    EXPECT_FLOAT_EQ(loadout->panel->localPosition().x, 300);
    EXPECT_FLOAT_EQ(loadout->panel->localPosition().y, 20);
    panelGo->SetActive(false);
    EXPECT_FLOAT_EQ(loadout->panel->localPosition().x, 10);
    int taps = 0;
    // Set before Show on purpose: Show drops it, and OnTap then has to cope with having no action.
    loadout->onTap = [&] { ++taps; };
    panelGo->SetActive(true);
    loadout->Show("again", "tap");
    loadout->OnTap(); // Show cleared the earlier step's action
    EXPECT_EQ(taps, 0);
}

} // namespace
} // namespace Grimward
