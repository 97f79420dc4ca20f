// The world map through the real root: opened from the hub and the bottom menu, dragged, its
// QUARANTINE answers, an activity screen and back, the tutorial mode; and the codex with its claim.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/missions/activities/BaseViravDailyActivity.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/TowerDailyActivity.h"
#include "game/missions/activities/ViravBaseRoom.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravRoomUI.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/missions/ui/GlobalMapScene.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/story/Quest.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Grimward::Testing {
namespace {

// Helpers that put the running game at a given campaign progress, open the map from the hub and
// press map buttons with real touches. TapButton goes through the camera and the event system
// instead of calling the button, so anything lying over a button also shows in the result.
class MapEndToEnd : public RootTest {
protected:
    static GlobalMapScreen& Map() { return *dynamic_cast<GlobalMapScreen*>(UI::Map.get()); }
    static MainDailyActivity& Campaign() { return *GameState::Activities->campaign; }

    // Act 2 with `completed` campaign levels behind the player.
    static void ReachProgress(int completed) {
        // The act is fixed at 2, so completed must be at least 4. The level is the next one to
        // play: 5 completed gives level 2, and 8 gives level 5.
        Campaign().actIndex = 2;
        Campaign().levelIndex = completed - 4 + 1;
        GameState::profile->SetProgress(completed);
        // The indices were written directly, so the menu buttons are told to refresh here.
        MainMenuButton::updateAllButtons().Invoke();
    }
    static std::string Message() {
        // Text left in a hidden popup does not count, so an old message cannot pass for a new one.
        return UI::ShortMessage && UI::ShortMessage->gameObject()->activeSelf()
                   ? UI::ShortMessage->label->text
                   : "";
    }
    // A finger on a map button, seen through the map's camera.
    void TapButton(MapButton& button) {
        // The button's position is projected after these frames and at each call, so a tap still
        // lands after the camera has been dragged.
        StepFrames(2);
        Camera* cam = Map().scene->worldSpaceUI->worldCamera.get();
        const Vector3 p = cam->WorldToScreenPoint(button.transform()->position());
        TapAt(Vector2(p.x, p.y));
        StepFrames(1);
    }
    void OpenFromHub() {
        UI::Main->Show();
        StepSeconds(0.5);
        Tap(*UI::Main->mapButton);
        StepSeconds(0.6);
    }
};

TEST_F(MapEndToEnd, HubAndMenuOpenTheMapAndLockedButtonsAnswerQuarantine) {
    // Five completed levels is one short of the Tower's threshold.
    ReachProgress(5);
    OpenFromHub();
    ASSERT_TRUE(Map().isCurrent());
    Shot("map_opened");

    // The bottom menu's MAP entry reaches the same screen.
    ScreenBase::OpenHomeScreen();
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Main->isCurrent());
    MainMenuButton* entry = nullptr;
    // The entry is found by the screen it opens, not by its place in the menu, so reordering the
    // menu does not break the test.
    for (auto& b : UI::MainMenu->buttons)
        if (b && b->screen.get() == UI::Map.get()) entry = b.get();
    ASSERT_NE(entry, nullptr);
    Tap(*entry);
    StepSeconds(0.6);
    ASSERT_TRUE(Map().isCurrent());

    // The Tower still waits for level 6: the campaign level that opens it is named.
    ASSERT_TRUE(Map().tower->locked());
    TapButton(*Map().tower);
    EXPECT_EQ(Message(), MapButton::LockedMessage(2, 2));
    Shot("map_quarantine");
}

TEST_F(MapEndToEnd, DraggingMovesTheCameraAndATowerTapOpensTheTower) {
    ReachProgress(6);
    OpenFromHub();
    ASSERT_TRUE(Map().isCurrent());
    ASSERT_FALSE(Map().tower->locked());
    CameraMapScreenSpace& drag = *Map().scene->mapCamera;
    // The offset is copied while drag stays a reference, so the later checks compare the old value
    // with the live one.
    const Vector3 before = drag.camLocalOffset;
    Input::TouchDown(0, Vector2(1200, 500));
    StepFrames(1);
    for (int i = 1; i <= 8; ++i) {
        // Eight steps of (-40, -15) end at (880, 380), the point where the finger is lifted below.
        Input::TouchMove(0, Vector2(1200 - 40.0f * float(i), 500 - 15.0f * float(i)));
        StepFrames(1);
    }
    Input::TouchUp(0, Vector2(880, 380));
    // Leaves time for coasting to die down, so that the button is not moving away when it is
    // tapped.
    StepSeconds(1.5);
    // The camera goes against the finger: a drag left and down raises both x and z.
    EXPECT_GT(drag.camLocalOffset.x, before.x + 1);
    EXPECT_GT(drag.camLocalOffset.z, before.z + 0.5f);
    Shot("map_dragged");

    TapButton(*Map().tower);
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Tower->isCurrent());
    // Back must lead to the map the Tower was opened from, not to the hub.
    UI::Tower->Back();
    StepSeconds(0.6);
    EXPECT_TRUE(Map().isCurrent());
}

TEST_F(MapEndToEnd, VivadoviTutorialLeavesOnlyItsButtonWithTheMenuLocked) {
    ReachProgress(8);
    Map().ShowTutorial(GlobalMapScreen::kVivadoviTutorial);
    StepSeconds(0.6);
    ASSERT_TRUE(Map().isCurrent());
    EXPECT_TRUE(Map().vivadovi->tapsEnabled());
    EXPECT_TRUE(Map().vivadovi->highlight->activeSelf());
    for (MapButton* b : {Map().home.get(), Map().tower.get(), Map().challenges.get()})
        EXPECT_FALSE(b->tapsEnabled()) << b->title->text;
    for (const auto& b : Map().sceneButtons) EXPECT_FALSE(b->tapsEnabled()) << b->title->text;
    // Base Virav is the exception and keeps taking taps during the tutorial.
    EXPECT_TRUE(Map().baseVirav->tapsEnabled());
    EXPECT_FALSE(Map().backButton->interactable());
    EXPECT_TRUE(UI::MainMenu->menuRaycastBlocker && UI::MainMenu->menuRaycastBlocker->activeSelf());
    Shot("map_tutorial");

    // A plain opening must leave nothing of the tutorial behind: the Tower and the back button
    // work again and the menu is free.
    Map().Show();
    StepSeconds(0.6);
    EXPECT_TRUE(Map().tower->tapsEnabled());
    EXPECT_TRUE(Map().backButton->interactable());
    EXPECT_FALSE(UI::MainMenu->menuRaycastBlocker->activeSelf());
}

TEST_F(MapEndToEnd, TheTutorialsLitSiteContinuesItsQuest) {
    // The Tower quest at its map step: the map opens with only the Tower lit, and the quest waits on
    // that tap to open the Tower with its pointer.
    ReachProgress(6);
    StoryManager& story = *GameState::ME->storyManager;
    // Nothing here calls ShowTutorial: the quest itself has to open the map when Next(1) moves it
    // on.
    story.storyEngine->RestoreState(story.GetCinematicByName("Tower"), 1);
    story.storyEngine->Next(1);
    StepSeconds(0.6);
    ASSERT_TRUE(Map().isCurrent());
    ASSERT_TRUE(Map().tower->highlight->activeSelf());
    TapButton(*Map().tower);
    StepSeconds(0.6);
    EXPECT_TRUE(UI::Tower->isCurrent());
    // The Tower screen would also open from an ordinary tap; the pointer is what shows that the
    // quest noticed it.
    EXPECT_TRUE(UI::Tutorial->ArgentTowerStart->activeInHierarchy()) << "the quest went on to its pointer";
    ASSERT_TRUE(story.currentQuest());
    EXPECT_EQ(story.currentQuest()->name, "Tower");
}

TEST_F(MapEndToEnd, TheCodexShowsAModelAndPaysItsClaimOnce) {
    ReachProgress(6);
    OpenFromHub();
    MapButton* codex = nullptr;
    // The codex has no field of its own on the screen, so it is looked up by its title among the
    // scene buttons.
    for (const auto& b : Map().sceneButtons)
        if (b->title->text == "CODEX") codex = b.get();
    ASSERT_NE(codex, nullptr);
    TapButton(*codex);
    StepSeconds(0.6);
    ASSERT_TRUE(UI::Wiki->isCurrent());
    ASSERT_NE(UI::Wiki->codexEntry(), nullptr);
    EXPECT_TRUE(UI::Wiki->claimButton->gameObject()->activeSelf());
    Shot("codex");
    // The balance is read first and the reward checked as a difference, so the starting amount
    // does not matter. The claim button then has to disappear, which leaves nothing to tap a
    // second time.
    const int crystals = Inventory().AmountOf(ItemType::crystals);
    Tap(*UI::Wiki->claimButton);
    StepSeconds(0.3);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystals + 100);
    EXPECT_FALSE(UI::Wiki->claimButton->gameObject()->activeSelf());
}

// Whatever modal popup of the shell shows over a map drawn on a world-space canvas (the world map,
// Base Virav's), a finger at any of the map's targets lands in the popup, and a tap there that
// reaches no control of the popup leaves the map untouched.
TEST_F(MapEndToEnd, NoModalPopupPassesATapToTheMap) {
    struct Target {
        std::string name;
        Transform* at;
    };
    // Describes one map to test. These are functions because the game is booted again between
    // cases: pointers to screens or buttons have to be fetched after that boot, not when the table
    // is built.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<Transform*()> map; // the world-space canvas
        std::function<std::vector<Target>()> targets;
        std::function<int()> taken; // taps the map's targets have acted on
    };
    int mapClicks = 0;
    // The status of each room in order, compared as a whole to notice that a tap has changed some
    // room.
    auto viravRooms = [] {
        std::vector<int> states;
        for (const auto& room : GameState::Activities->baseVirav->viravBaseRooms)
            states.push_back(int(room->status()));
        return states;
    };
    std::vector<int> viravBefore;
    const Case cases[] = {
        {"world map",
         [&] {
             OpenFromHub();
             ASSERT_TRUE(Map().isCurrent());
             for (MapButton* b : {Map().home.get(), Map().tower.get(), Map().vivadovi.get(),
                                  Map().challenges.get(), Map().baseVirav.get()})
                 if (b) b->onClick.Add([&] { ++mapClicks; });
             for (const auto& b : Map().sceneButtons)
                 if (b) b->onClick.Add([&] { ++mapClicks; });
         },
         [] { return Map().scene->worldSpaceUI->transform(); },
         [] {
             std::vector<Target> out;
             for (MapButton* b : {Map().home.get(), Map().tower.get(), Map().vivadovi.get(),
                                  Map().challenges.get(), Map().baseVirav.get()})
                 if (b) out.push_back({b->title->text, b->transform()});
             for (const auto& b : Map().sceneButtons)
                 if (b) out.push_back({b->title->text, b->transform()});
             return out;
         },
         [&] { return mapClicks; }},
        {"Base Virav",
         [&] {
             // The activity is unlocked directly, without waiting for its progress event.
             GameState::Activities->baseVirav->Unlock();
             UI::ME->baseViravScreen->Show();
             // Waits for the screen to become current, but for no more than 150 frames, so a
             // screen that fails to open ends in the assertion below and not in an endless loop.
             for (int i = 0; i < 150 && !UI::ME->baseViravScreen->isCurrent(); ++i) StepFrames(1);
             ASSERT_TRUE(UI::ME->baseViravScreen->isCurrent());
             StepSeconds(1);
             // Taken last, so that changes made while the screen opens are not blamed on a tap.
             viravBefore = viravRooms();
         },
         [] { return UI::ME->baseViravScreen->mapCanvas->transform(); },
         [] {
             std::vector<Target> out;
             for (const auto& room : UI::ME->baseViravScreen->rooms)
                 if (room && room->gameObject()->activeInHierarchy())
                     out.push_back({"room " + std::to_string(room->id), room->image->transform()});
             return out;
         },
         [&] {
             const auto* activity = GameState::Activities->baseVirav.get();
             // Yields 0 to 2: one for a selected room and one for any changed status.
             return int(activity->selectedRoom != nullptr) + int(viravRooms() != viravBefore);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the game as the fixture started it. Later ones boot afresh, so no
        // screen or popup is carried over. The address comparison works because c is a reference
        // into the table.
        if (&c != &cases[0]) {
            Reset();
            Boot();
        }
        ReachProgress(8);
        // An ASSERT inside open() returns only from that function; this wrapper stops the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(c.open());
        StepFrames(2);
        Transform* map = c.map();
        Camera* cam = map->GetComponent<Canvas>()->worldCamera.get();
        const std::vector<Target> targets = c.targets();
        ASSERT_FALSE(targets.empty());
        Canvas* root = UI::Main->GetComponentInParent<Canvas>(true)->rootCanvas();
        int walked = 0;
        // Passing true includes inactive objects, which is needed because closed popups are
        // inactive.
        for (auto* rt : root->gameObject()->GetComponentsInChildren<RectTransform>(true)) {
            GameObject* popup = rt->gameObject();
            auto* shade = popup->GetComponent<Image>();
            // A modal frame: a full-screen shade that catches touches, around its panel.
            if (!shade || !shade->raycastTarget || !rt->Find("Panel") || popup->activeSelf()) continue;
            if (!(rt->anchorMin() == Vector2(0, 0) && rt->anchorMax() == Vector2(1, 1))) continue;
            popup->SetActive(true);
            // A popup under an inactive parent stays invisible even when switched on; it is not
            // walked and does not count toward the minimum below.
            if (popup->activeInHierarchy()) {
                SCOPED_TRACE(popup->name);
                ++walked;
                for (const Target& target : targets) {
                    popup->SetActive(true); // a tap on the shade may have closed it
                    // No frame has passed since the popup was switched on, so its layout is
                    // brought up to date before the raycast.
                    Canvas::ForceUpdateCanvases();
                    const Vector3 p = cam->WorldToScreenPoint(target.at->position());
                    // A target the camera does not show now cannot be tapped.
                    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= float(Screen::width) ||
                        p.y >= float(Screen::height))
                        continue;
                    const Vector2 at(p.x, p.y);
                    const auto hits = EventSystem::current()->RaycastAll(at);
                    // Also guards hits[0] below, which needs at least one hit.
                    ASSERT_FALSE(hits.empty());
                    // The popup, or what is drawn over it (the bottom bar): never the map under it.
                    Transform* top = hits[0].gameObject->transform();
                    EXPECT_FALSE(top->IsChildOf(map)) << target.name << " takes the tap through the popup";
                    EXPECT_TRUE(top->IsChildOf(rt) || top->IsChildOf(UI::MainMenu->transform()))
                        << target.name << ": " << hits[0].gameObject->name;
                    // A control of the popup or the bottom bar would act on the tap and change the
                    // shell. The search goes up through the parents because the hit may be a label
                    // or an image inside the control.
                    if (top->gameObject()->GetComponentInParent<Selectable>()) continue;
                    // Read right before the tap, so the comparison covers this tap alone.
                    const int taken = c.taken();
                    TapAt(at);
                    StepFrames(1);
                    EXPECT_EQ(c.taken(), taken) << target.name << " acted on a tap through the popup";
                }
            }
            // Closed again so the next popup is tested alone over the map.
            popup->SetActive(false);
        }
        // Without a minimum, a filter that matched no popup would let the test pass with nothing
        // checked.
        EXPECT_GE(walked, 5) << "the shell's popups shown over the map";
    }
}

} // namespace
} // namespace Grimward::Testing
