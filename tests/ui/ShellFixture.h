/*
 * Gives the UI tests a small working shell: canvas, event system and initialised fader, plus
 * helpers that make rects, texts and a profile. Static state is cleared both before and after each
 * test, so nothing passes from one to the next. Derived fixtures call this SetUp before making
 * objects of their own, because those hang from its canvas by default.
 */
#pragma once
#include "tests/support/RootStatics.h"
#include "tests/support/TestEnv.h"

#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/ui/ActivitySwitcher.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Grimward {

// A headless scene with a canvas, an event system and the global fader; navigation, the registry's
// statics and the profile start empty for every test.
class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetShell();
        SceneManager::CreateScene("ShellTest");
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* fade = MakeRect("Fader")->gameObject();
        // The image and canvas group are in place before the switcher is added and initialised.
        fade->AddComponent<Image>();
        fade->AddComponent<CanvasGroup>();
        fader = fade->AddComponent<ActivitySwitcher>();
        fader->Init();
    }

    void TearDown() override {
        // The scene goes first and the statics after it, so nothing the objects set while being
        // destroyed is left behind.
        EngineTest::TearDown();
        ResetShell();
    }

    // Also called between the cases of a single test. It clears the switcher's instance, so the
    // caller must run Init on the fader again. The time scale returns to 1 because tests change it
    // freely.
    static void ResetShell() {
        ForgetRootStatics();
        MainMenuButton::updateAllButtons().RemoveAll();
        MainMenuButton::onTutorialStart().RemoveAll();
        ActivitySwitcher::ME = nullptr;
        Time::timeScale = 1;
    }

    // Called by tests that need a profile; the others run without one.
    void UseProfile() {
        GameState::profile = std::make_shared<Profile>();
        profileInUse = true;
    }

    // A null parent means the canvas. The rect fills its parent, so callers wanting another shape
    // set anchors and size afterwards.
    RectTransform* MakeRect(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->Stretch();
        return rt;
    }

    Text* MakeText(const std::string& name, Transform* parent = nullptr) {
        return MakeRect(name, parent)->gameObject()->AddComponent<Text>();
    }

    GameObject* canvasObject = nullptr;
    EventSystem* events = nullptr;
    ActivitySwitcher* fader = nullptr;
    bool profileInUse = false;
};

} // namespace Grimward
