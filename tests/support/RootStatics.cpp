#include "tests/support/RootStatics.h"

#include "game/app/RandomSeed.h"
#include "game/app/Scenes.h"
#include "game/app/UI.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenBase.h"
#include "tests/support/TestEnv.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace Grimward {

void ForgetRootStatics() {
    // The game's own generators live for the whole process: seeded afresh, a test rolls the same
    // rooms, perks and drops whichever tests ran before it.
    SeedRandom(EngineTest::kSeed);
    ScreenBase::ResetNavigation();
    UI::ResetStatics();
    MainMenuButton::activeButton = nullptr;
    MainMenuButton::tutorialButton = nullptr;
}

bool HubReady() {
    return UI::Main && UI::Main->isCurrent() && UI::Main->interfaceShown();
}

bool BootToHub(int frames) {
    engine::Canvas::Install();
    RegisterScenes();
    StoryManager::playOpening = false;
    engine::SceneManager::LoadScene("Bootstrap");
    for (int i = 0; i < frames && !HubReady(); ++i) engine::Application::StepFrames(1);
    return HubReady();
}

} // namespace Grimward
