/*
 * Stacks the game's own setup on the engine fixture: screen size, canvas and scenes go on after
 * the base SetUp, and both layers are undone afterwards. A test calls Boot before it touches the
 * hub or the activities.
 */
#include "tests/support/RootTest.h"

#include "game/app/GameState.h"
#include "game/app/HeadlessPlay.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainScreen.h"
#include "tests/support/RootStatics.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Grimward {

void RootTest::SetUp() {
    EngineTest::SetUp();
    ForgetRootStatics();
    // Has to follow the base SetUp, which puts the screen back to its headless values.
    Screen::SetResolution(1920, 1080);
    Canvas::Install();
    RegisterScenes();
    StoryManager::playOpening = false;
}

void RootTest::TearDown() {
    HeadlessPlay::Uninstall();
    EngineTest::TearDown();
    StoryManager::playOpening = true;
    ForgetRootStatics();
    PlayerPrefs::Reload();
}

// Gives up after 150 frames, five seconds of virtual time. The assertion then leaves only this
// function, so the calling test runs on unless it checks for a fatal failure.
void RootTest::Boot(bool opening) {
    StoryManager::playOpening = opening;
    SceneManager::LoadScene("Bootstrap");
    for (int i = 0; i < 150 && !(UI::Main && GameState::Activities); ++i) StepFrames(1);
    ASSERT_TRUE(UI::Main && GameState::Activities);
}

std::string RootTest::Played() {
    std::string text;
    for (const std::string& line : HeadlessPlay::summaries()) text += "\n  " + line;
    for (const std::string& line : log().Lines())
        if (line.find("Headless play") != std::string::npos) text += "\n  " + line;
    return text;
}

} // namespace Grimward
