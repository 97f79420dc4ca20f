#pragma once
#include "tests/support/TestEnv.h"

#include "game/foundation/EventManager.h"
#include "game/render/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Grimward {

// A headless scene with a screen-covering canvas, an event system, the event bus and an interface
// sound player whose one-shots can be counted.
class WidgetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::CreateScene("WidgetsTest");
        GameObject* services = GameObject::Create("Services");
        bus = services->AddComponent<EventManager>();
        audioSource = services->AddComponent<AudioSource>();
        audio = services->AddComponent<AudioManager>();
        audio->genericButton = AudioClip::Tone("generic", 440, 0.5f);
        audio->backButton = AudioClip::Tone("back", 330, 0.5f);
        AudioManager::audioManager = nullptr;
        EventManager::eventManager = nullptr;
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        EnsureCanvasesUpdateEveryFrame();
    }

    // The toolkit installs its per-frame canvas update once per process, so later application runs
    // in the same test program may lack it; a probe fade tells, and the fixture then adds one.
    void EnsureCanvasesUpdateEveryFrame() {
        GameObject* probe = GameObject::Create("Probe", canvasObject->transform());
        probe->AddComponent<RectTransform>();
        auto* g = probe->AddComponent<Image>();
        g->CrossFadeAlpha(0, 1, true);
        StepFrames(1);
        if (g->GetAlpha() == 1)
            Application::AddStageHook(
                Stage::Render, [] { Canvas::ForceUpdateCanvases(); }, -100);
        Object::DestroyImmediate(probe);
    }

    void TearDown() override {
        AudioManager::audioManager = nullptr;
        EventManager::eventManager = nullptr;
        EngineTest::TearDown();
    }

    RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size = Vector2(100, 100)) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }

    Vector2 ScreenCentre() const {
        return Vector2(Canvas::screenWidth() / 2.0f, Canvas::screenHeight() / 2.0f);
    }

    // One tap at a screen point, routed through the event system.
    void Tap(Vector2 at, PointerButton button = PointerButton::Left) {
        Canvas::ForceUpdateCanvases();
        events->FeedPointer(0, at, true, button);
        events->FeedPointer(0, at, false, button);
        events->Process();
    }

    int soundsPlayed() const { return audioSource->activeOneShots(); }

    EventManager* bus = nullptr;
    AudioSource* audioSource = nullptr;
    AudioManager* audio = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace Grimward
