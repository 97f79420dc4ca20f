// The world map's buttons and screen modes, on a hand-built screen: lock states and their messages,
// taps against drags, the tutorial modes and the point-of-interest filter.
#include "tests/missions/MissionsFixture.h"

#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/MapActivity.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/MapPOI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// An activity with empty hooks, so a button bound to it can depend only on its level, its locked
// flag and its description.
class TestActivity : public MapActivity {
public:
    explicit TestActivity(int level) : MapActivity(level) {}
    std::string mapDescription() const override { return "OPEN NOW"; }

protected:
    void OnUnlock() override {}
    void LoadFromJSON(const JSONNode&) override {}
    void SaveToJSON(JSONNode&) const override {}
};

// Gives each test a canvas and a real ShortMessagePopup wired by hand, so that what a locked
// button says can be read back from the popup's label. Campaign progress is set through
// SetCompleted.
class MapFixture : public MissionsFixture {
protected:
    void SetUp() override {
        MissionsFixture::SetUp();
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
        ScreenBase::ResetNavigation();
        GameObject* canvas = GameObject::Create("Canvas");
        m_root = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        RectTransform* toast = UIKit::Rect("Toast", m_root, UIKit::Fill());
        auto* popup = toast->gameObject()->AddComponent<ShortMessagePopup>();
        popup->label = UIKit::Label("Label", toast, UIKit::Fill(), "", 20);
        popup->group = toast->gameObject()->AddComponent<CanvasGroup>();
        UI::ShortMessage = popup;
    }
    void TearDown() override {
        // The UI statics point at objects this fixture created, so they are reset before the base
        // fixture tears down.
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        GameState::Activities.reset();
        MissionsFixture::TearDown();
    }
    // Turns a count of completed levels into the act and the 1-based level to play next, with four
    // levels in act 1. So 3 gives act 1 level 4, 4 gives act 2 level 1, and 5 gives act 2 level 2.
    static void SetCompleted(int completed) {
        auto& campaign = *GameState::Activities->campaign;
        campaign.actIndex = completed >= 4 ? 2 : 1;
        campaign.levelIndex = completed >= 4 ? completed - 3 : completed + 1;
    }
    static std::string Message() { return UI::ShortMessage->label->text; }
    static void ClearMessage() { UI::ShortMessage->label->text.clear(); }
    // A pointer that goes down at one point and comes up at another.
    static void Touch(MapButton& b, Vector2 down, Vector2 up) {
        // One event object serves both calls and its position is overwritten in between, so the
        // button has to remember for itself where the finger went down.
        PointerEventData e;
        e.position = down;
        b.OnPointerDown(e);
        e.position = up;
        b.OnPointerUp(e);
    }

    RectTransform* m_root = nullptr;
};

TEST_F(MapFixture, LockStateAndMessage) {
    struct Case {
        const char* name;
        int levelUnlocked;
        int activityLevel; // -1: no activity
        bool activityLocked;
        int completed;
        bool locked;
        std::string message; // empty: the bound action runs
    };
    // With an activity bound, its locked flag wins over both levelUnlocked and the completed
    // count: the fourth row opens at 0 completed despite 999, and the fifth stays locked at 30
    // completed despite 0. The message names the campaign level that opens the button: threshold 6
    // less the four levels of act 1 is act 2, level 2.
    const Case cases[] = {
        {"never without activity", 999, -1, false, 200, true, MapButton::kLockedForever},
        {"scene level reached", 4, -1, false, 4, false, ""},
        {"scene level ahead", 6, -1, false, 5, true, MapButton::LockedMessage(2, 2)},
        {"activity open though the count is short", 999, 8, false, 0, false, ""},
        {"activity locked though the count is past", 0, 6, true, 30, true, MapButton::LockedMessage(2, 2)},
    };
    for (const Case& c : cases) {
        // Progress has to be set before Init or UpdateVisuals runs, because the active states
        // checked below are worked out there.
        SetCompleted(c.completed);
        MapButton* b = BuildMapButton(m_root, "Button", "TEST");
        b->levelUnlocked = c.levelUnlocked;
        // Declared outside the branch so the activity is still alive when the button is pressed
        // and checked.
        std::shared_ptr<TestActivity> activity;
        if (c.activityLevel >= 0) {
            activity = std::make_shared<TestActivity>(c.activityLevel);
            activity->locked = c.activityLocked;
            b->Init(activity);
        } else {
            b->UpdateVisuals();
        }
        int runs = 0;
        b->onClick.Add([&runs] { ++runs; });
        // The label is shared by all rows. Without this, the text left by the first row would fail
        // the second, which expects an empty message.
        ClearMessage();
        EXPECT_EQ(b->locked(), c.locked) << c.name;
        EXPECT_EQ(b->lockedGO->activeSelf(), c.locked) << c.name;
        EXPECT_EQ(b->infoGO->activeSelf(), !c.locked) << c.name;
        b->Press();
        // A press either runs the action once or shows a message, never both.
        EXPECT_EQ(runs, c.message.empty() ? 1 : 0) << c.name;
        EXPECT_EQ(Message(), c.message) << c.name;
        if (activity && !c.locked) {
            EXPECT_EQ(b->description->text, "OPEN NOW") << c.name;
        }
    }
}

TEST_F(MapFixture, OnlyATapUnderTheDragThresholdPresses) {
    SetCompleted(10);
    MapButton* b = BuildMapButton(m_root, "Button", "TEST");
    // Level 0 keeps the button unlocked, so the lock plays no part in whether a touch counts.
    b->levelUnlocked = 0;
    b->UpdateVisuals();
    int runs = 0;
    b->onClick.Add([&runs] { ++runs; });
    struct Case {
        Vector2 up;
        bool enabled, available;
        int runs;
    };
    // The limit is exclusive: 9 px of travel still presses and 10 px does not. The last two rows
    // are taps in place, stopped by ButtonEnabled(false) and by available being false.
    const Case cases[] = {
        {{100, 100}, true, true, 1}, {{109, 100}, true, true, 1},  {{110, 100}, true, true, 0},
        {{160, 40}, true, true, 0},  {{100, 100}, false, true, 0}, {{100, 100}, true, false, 0},
    };
    for (const Case& c : cases) {
        runs = 0;
        // Both flags are set for each row because the button is shared, and a flag left over from
        // one row would decide the next.
        b->ButtonEnabled(c.enabled);
        b->available = c.available;
        Touch(*b, {100, 100}, c.up);
        EXPECT_EQ(runs, c.runs) << c.up.x << "," << c.up.y << " enabled " << c.enabled;
    }
}

// The base threshold is scaled by density / 160 but does not drop below the base. 10 at 480 gives
// 30; 10 at 250 gives 15.625, cut to 15; 10 at 100 would give 6.25 and stays 10.
TEST_F(MapFixture, PoiDragThresholdFollowsScreenDensity) {
    EXPECT_EQ(MapPOI::DragThreshold(10, 160), 10);
    EXPECT_EQ(MapPOI::DragThreshold(10, 480), 30);
    EXPECT_EQ(MapPOI::DragThreshold(10, 100), 10);
    EXPECT_EQ(MapPOI::DragThreshold(10, 250), 15); // truncated
}

// Adds a menu, a map scene and a map screen with six buttons to the canvas, linked by hand. Tests
// open the screen with Show or ShowTutorial and read the result from the buttons, the menu's
// blocker and the drag camera.
class MapScreenFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        GameObject* menuGo = GameObject::Create("Menu", m_root);
        menuGo->AddComponent<RectTransform>();
        m_menu = menuGo->AddComponent<MainMenu>();
        m_menu->menuRaycastBlocker = GameObject::Create("Blocker", menuGo->transform());
        m_menu->menuRaycastBlocker->SetActive(false);
        UI::MainMenu = m_menu;

        GameObject* sceneGo = GameObject::Create("MapScene");
        m_scene = sceneGo->AddComponent<GlobalMapScene>();
        m_scene->mapCamera =
            GameObject::Create("Drag", sceneGo->transform())->AddComponent<CameraMapScreenSpace>();

        RectTransform* rt = UIKit::Rect("Map", m_root, UIKit::Fill());
        m_screen = rt->gameObject()->AddComponent<GlobalMapScreen>();
        m_screen->scene = m_scene;
        UIKit::ButtonParts back = UIKit::MakeButton("Back", rt, UIKit::Fill(), "BACK");
        m_screen->backButton = back.button;
        // This order fixes the indices into m_buttons below, and the expected lists in the tests
        // follow it too. A name inserted in the middle shifts them all.
        const char* names[] = {"Home", "Tower", "Vivadovi", "Challenges", "BaseVirav", "Codex"};
        for (const char* name : names) {
            MapButton* b = BuildMapButton(rt, name, name);
            b->levelUnlocked = 0;
            // The filter test checks these parent objects, not the buttons themselves, for being
            // shown or hidden.
            m_screen->POI.emplace_back(b->transform()->parent()->gameObject());
            m_buttons.push_back(b);
        }
        m_screen->home = m_buttons[0];
        m_screen->tower = m_buttons[1];
        m_screen->vivadovi = m_buttons[2];
        m_screen->challenges = m_buttons[3];
        m_screen->baseVirav = m_buttons[4];
        m_screen->sceneButtons.emplace_back(m_buttons[5]);
        rt->gameObject()->SetActive(false);
    }
    std::vector<bool> Enabled() const {
        std::vector<bool> states;
        for (MapButton* b : m_buttons) states.push_back(b->tapsEnabled());
        return states;
    }

    MainMenu* m_menu = nullptr;
    GlobalMapScene* m_scene = nullptr;
    GlobalMapScreen* m_screen = nullptr;
    std::vector<MapButton*> m_buttons;
};

TEST_F(MapScreenFixture, TutorialModesLastOneOpening) {
    struct Case {
        int mode;
        std::vector<bool> enabled; // home, tower, vivadovi, challenges, base virav, codex
        int highlighted;           // -1: none
    };
    // Base Virav stays enabled in both modes, next to the one site the mode is about.
    const Case cases[] = {
        {GlobalMapScreen::kTowerTutorial, {false, true, false, false, true, false}, 1},
        {GlobalMapScreen::kVivadoviTutorial, {false, false, true, false, true, false}, 2},
    };
    for (const Case& c : cases) {
        m_screen->ShowTutorial(c.mode);
        EXPECT_EQ(Enabled(), c.enabled) << c.mode;
        EXPECT_TRUE(m_buttons[size_t(c.highlighted)]->highlight->activeSelf()) << c.mode;
        EXPECT_FALSE(m_screen->backButton->interactable()) << c.mode;
        EXPECT_TRUE(m_menu->menuRaycastBlocker->activeSelf()) << c.mode;
        // The setting is back at 0 while the tutorial is still up, which is why the plain Show()
        // below opens an ordinary map.
        EXPECT_EQ(m_screen->settings()->int1, 0) << c.mode;

        m_screen->Show();
        EXPECT_EQ(Enabled(), std::vector<bool>(6, true)) << c.mode;
        EXPECT_TRUE(m_screen->backButton->interactable()) << c.mode;
        EXPECT_FALSE(m_menu->menuRaycastBlocker->activeSelf()) << c.mode;
        m_buttons[size_t(c.highlighted)]->highlight->SetActive(false);
    }
}

TEST_F(MapScreenFixture, MapButtonEnabledLeavesBaseViravAlone) {
    m_screen->MapButtonEnabled(false);
    // The extra parentheses keep the commas in the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(MapScreenFixture, NameFilterHidesOthersAndStopsDragging) {
    m_screen->Show(std::vector<std::string>{"Tower", "Codex"});
    std::vector<bool> shown;
    for (const auto& poi : m_screen->POI) shown.push_back(poi->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, false, true}));
    EXPECT_FALSE(m_scene->mapCamera->enabled());

    // An unfiltered opening has to undo both effects of the filter: the hidden points and the
    // disabled drag camera.
    m_screen->Show();
    for (const auto& poi : m_screen->POI) EXPECT_TRUE(poi->activeSelf()) << poi->name;
    EXPECT_TRUE(m_scene->mapCamera->enabled());
}

} // namespace
} // namespace Grimward
