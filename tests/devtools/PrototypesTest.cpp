// Every prototype opens from the developer screen's list, plays under scripted input and goes back.
#include "game/devtools/DebugScreen.h"
#include "game/app/GameState.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/app/Scenes.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Grimward;
namespace fs = std::filesystem;

// Runs the real scenes on the shipped assets, with the permissions that show the developer screen
// to an editor build. What it changes is global state, so TearDown has to undo it for the tests
// that follow.
class PrototypesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(DataFolder::Use(dataDir()));
        // Read again only after the data folder is set, so the preferences come from this test's
        // folder.
        PlayerPrefs::Reload();
        RegisterScenes();
        m_shipped = Resources::assetRoot();
        UseShippedAssets(R"({"permissions":{"EDITOR":{"allowCheatScreen":true,"showDebugScreen":true}}})");
        Application::isEditor = true;
    }
    void TearDown() override {
        Input::Reset();
        Application::isEditor = false;
        Resources::SetAssetRoot({});
        EngineTest::TearDown();
        // Comes after the base teardown, so preferences held in memory by this test do not reach
        // the next one.
        PlayerPrefs::Reload();
    }

    // Looked up afresh on each use and null while no game runs: opening a prototype ends the game
    // state, so a pointer kept from before would dangle.
    static DebugScreen* screen() {
        return GameState::ME && GameState::ME->debugScreen
                   ? GameState::ME->debugScreen->GetComponent<DebugScreen>()
                   : nullptr;
    }
    static std::string ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }

    // Fingers down, dragged and lifted over both halves, with the bench keys, frame by frame.
    static void ScriptedInput(int frames) {
        const float w = float(Screen::width), h = float(Screen::height);
        for (int f = 0; f < frames; ++f) {
            // A 30-frame cycle: finger 0 goes down at 0, drags through 11 and lifts at 12; finger
            // 1 taps from 15 to 18; Space is held for frame 20 and the mouse button for frame 24.
            // A run of 300 frames plays it ten times.
            const int phase = f % 30;
            const Vector2 left(w * 0.25f + phase * 6.0f, h * 0.45f);
            // Drawn anew each frame, between 55 and 85 percent of the width, so finger 1 usually
            // lifts at another place than it went down.
            const Vector2 right(w * (0.55f + 0.3f * Random::value()), h * (0.25f + 0.5f * Random::value()));
            if (phase == 0) Input::TouchDown(0, left);
            if (phase > 0 && phase < 12) Input::TouchMove(0, left);
            if (phase == 12) Input::TouchUp(0, left);
            if (phase == 15) Input::TouchDown(1, right);
            if (phase == 18) Input::TouchUp(1, right);
            // Injected on each frame, true on one phase only, so the release follows by itself on
            // the next frame.
            Input::InjectKey(KeyCode::Space, phase == 20);
            Input::InjectMouseButton(0, phase == 24);
            Input::InjectMousePosition(right);
            StepFrames(1);
        }
        // A frame count that ends inside a gesture, such as 305, would otherwise leave a finger
        // down for whatever runs next.
        Input::Reset();
    }

    fs::path m_shipped;
};

TEST_F(PrototypesTest, EachOpensFromTheListRunsAndGoesBack) {
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Bootstrap");
    StepFrames(4);
    ASSERT_NE(screen(), nullptr);
    // The loop pairs button i with entry i, so the counts must match before it indexes either.
    ASSERT_EQ(screen()->prototypeButtons.size(), Prototypes().size());

    for (size_t i = 0; i < Prototypes().size(); ++i) {
        const PrototypeEntry& p = Prototypes()[i];
        ASSERT_NE(screen(), nullptr) << p.scene;
        // Cleared before the press, so errors logged while the scene opens count as well as those
        // from playing it.
        log().Clear();
        screen()->prototypeButtons[i]->onClick.Invoke();
        StepFrames(2);
        ASSERT_EQ(ActiveScene(), p.scene);
        EXPECT_EQ(GameState::ME, nullptr) << "the game is not running beside " << p.scene;

        ScriptedInput(300);
        EXPECT_EQ(log().Count(LogLevel::Error), 0u)
            << p.scene << ": "
            << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
        // A hero state behaviour says so when its animator was never bound to a hero.
        EXPECT_FALSE(log().Contains("mono not found")) << p.scene;

        // Screenshots are taken only when the variable names a folder and a view can be opened;
        // otherwise the test goes on without them.
        if (const char* dir = std::getenv("GRIMWARD_DEV_SHOTS");
            dir && Testing::OpenHeadlessView(1280, 720)) {
            FrameRenderer::RequestScreenshot(std::string(dir) + "/" + p.scene + ".png");
            // The shot is only requested above; the view has to stay open for the frames that draw
            // it.
            StepFrames(2);
            Testing::CloseHeadlessView();
        }

        // Found by path, so each prototype scene needs a Back button directly under an object
        // named Canvas.
        GameObject* back = GameObject::Find("Canvas/Back");
        ASSERT_NE(back, nullptr) << p.scene;
        back->GetComponent<Button>()->onClick.Invoke();
        // Gives the game time to come back with its developer screen, which the next round
        // presses.
        StepFrames(4);
        EXPECT_EQ(ActiveScene(), "Grimward") << p.scene;
    }
}

// Every button of every prototype, tapped where a finger lands on it: none logs an error (a button
// sound without its audio manager, a handler without its target).
TEST_F(PrototypesTest, EveryButtonOfEachPrototypeTapsWithoutAnError) {
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Bootstrap");
    StepFrames(4);
    ASSERT_NE(screen(), nullptr);
    int tapped = 0;
    for (size_t i = 0; i < Prototypes().size(); ++i) {
        const PrototypeEntry& p = Prototypes()[i];
        ASSERT_NE(screen(), nullptr) << p.scene;
        screen()->prototypeButtons[i]->onClick.Invoke();
        StepFrames(2);
        ASSERT_EQ(ActiveScene(), p.scene);
        // Cleared after the scene has opened, so here only the taps are judged.
        log().Clear();
        GameObject* back = GameObject::Find("Canvas/Back");
        ASSERT_NE(back, nullptr) << p.scene;
        // Collected before the first tap. A tap may destroy other buttons, and a Ref then reads
        // null and is skipped below, where a plain pointer would dangle.
        std::vector<Ref<Button>> buttons;
        for (Canvas* root : Canvas::RootCanvasesInDrawOrder())
            for (Button* b : root->GetComponentsInChildren<Button>())
                if (b->gameObject() != back) buttons.emplace_back(b);
        for (const Ref<Button>& b : buttons) {
            if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
            ++tapped;
            const std::string name = b->gameObject()->name;
            // Brings the layout up to date first, since the tap point is worked out from the
            // button's corners.
            Canvas::ForceUpdateCanvases();
            const auto c = dynamic_cast<RectTransform*>(b->transform())->GetWorldCorners();
            // Corners 0 and 2 lie diagonally opposite, so their midpoint is the button's centre.
            const Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
            EventSystem* events = EventSystem::current();
            ASSERT_NE(events, nullptr) << p.scene;
            // Press and release go through the event system at a screen position instead of
            // calling onClick, so the button must be reachable by a pointer too.
            events->FeedPointer(0, at, true);
            events->FeedPointer(0, at, false);
            events->Process();
            StepFrames(3);
            EXPECT_EQ(log().Count(LogLevel::Error), 0u)
                << p.scene << ", " << name << ": "
                << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
            // Emptied after each tap, so an error is reported once, under the button that caused
            // it.
            log().Clear();
            if (ActiveScene() != p.scene) break; // a button that leaves ends the round
        }
        if (ActiveScene() == p.scene) {
            // Searched for again, because the taps may have rebuilt the canvas since the first
            // lookup.
            back = GameObject::Find("Canvas/Back");
            ASSERT_NE(back, nullptr) << p.scene;
            back->GetComponent<Button>()->onClick.Invoke();
            StepFrames(4);
        }
        ASSERT_EQ(ActiveScene(), "Grimward") << p.scene;
    }
    // Buttons that are gone, hidden or not interactable are skipped, so without this floor the
    // test could pass having tapped nothing.
    EXPECT_GE(tapped, 10) << "the prototypes' toolbars were tapped";
}

TEST_F(PrototypesTest, AnUnknownSceneIsRefused) {
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Bootstrap");
    StepFrames(4);
    ASSERT_NE(screen(), nullptr);
    // A name outside the list logs an error and leaves the current scene, and with it the
    // developer screen, in place.
    screen()->OpenPrototype("NoSuchScene");
    StepFrames(1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "No prototype scene NoSuchScene"));
    EXPECT_NE(screen(), nullptr);
}
