/*
 * Starts the game through its registered scenes, as a launch does, and checks what a single frame
 * after loading "Bootstrap" leaves behind. One test follows the scene manager and the error log
 * without drawing; the other draws headlessly and checks that the hub is current and the picture
 * isn't blank. The game's root lives in statics, so each test ends by forgetting them.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Canvas.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainScreen.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

using GameScenes = EngineTest;

TEST_F(GameScenes, BootstrapHandsOverToTheMainSceneWithinTheFirstFrame) {
    Grimward::RegisterScenes();
    SceneManager::LoadScene("Bootstrap");
    StepFrames(1); // the loader asks for "Grimward" as it wakes: the same frame runs the main scene
    EXPECT_EQ(SceneManager::GetSceneByName("Bootstrap"), nullptr);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Grimward");
    StepFrames(10);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Grimward");
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
    Grimward::ForgetRootStatics();
}

// What a player sees first: the first frame drawn is the hub, not a black bootstrap frame.
TEST_F(GameScenes, TheFirstDrawnFrameIsTheHub) {
    Screen::SetResolution(960, 540);
    // The skip comes before any scene or static is touched, so there is nothing to undo.
    if (!GraphicsDevice::InitHeadless(960, 540)) GTEST_SKIP() << "no headless GL";
    FrameRenderer::Install();
    Canvas::Install();
    Grimward::RegisterScenes();
    // With the opening turned off the first screen is the hub; the flag is set back to true at the
    // end.
    Grimward::StoryManager::playOpening = false;
    SceneManager::LoadScene("Bootstrap");
    // The counter is compared as a difference, so frames drawn earlier don't matter: from 5 it
    // must reach exactly 6.
    const int64_t drawnBefore = FrameRenderer::renderedFrames();
    StepFrames(1);
    EXPECT_EQ(FrameRenderer::renderedFrames(), drawnBefore + 1);
    EXPECT_TRUE(Grimward::UI::Main && Grimward::UI::Main->isCurrent());
    EXPECT_EQ(Grimward::Testing::BlankFrameReason(), "");
    Grimward::StoryManager::playOpening = true;
    Grimward::ForgetRootStatics();
    PlayerPrefs::Reload();
    FrameRenderer::Uninstall();
    GraphicsDevice::Shutdown();
}

} // namespace
