// Per-frame cost of the combat sandbox's two control schemes on the real hero: the joystick scheme's
// frame with the stick held out (fire on release watching the target), and the tap-to-move scheme's
// frame with a finger held (autofire checking the fingers), plus its costliest frame, a tap that casts
// a ray and starts a walk.
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/ui/VirtualJoystick.h"
#include "game/devtools/ArcheroInput.h"
#include "game/devtools/VaingloryInput.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "game/app/Scenes.h"

#include <vector>

using namespace Grimward;

namespace {

struct SchemeRig {
    SchemeRig() {
        Bench::StartEngine();
        BuildSceneServices();
        GameObject* cameraGo = GameObject::Create("Main Camera");
        cameraGo->tag = "MainCamera";
        cameraGo->AddComponent<Camera>();
        cameraGo->transform()->SetPosition(Vector3(0, 12, -8));
        cameraGo->transform()->SetRotation(Quaternion::Euler(55, 0, 0));
        // The interface the fingers are tested against: a HUD-sized canvas of 24 plates.
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvasGo = GameObject::Create("Canvas");
        auto* canvas = canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<GraphicRaycaster>();
        for (int i = 0; i < 24; ++i) {
            GameObject* plate = GameObject::Create("Plate", canvas);
            auto* rt = plate->AddComponent<RectTransform>();
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetSizeDelta({160, 80});
            rt->SetAnchoredPosition({100.0f + 70.0f * float(i % 6), 900.0f - 150.0f * float(i / 6)});
            plate->AddComponent<Image>();
        }
        battle = GameObject::Create("Battle")->AddComponent<BattleScene>();
        hero = BuildHero(nullptr);
        battle->hero = hero;
        Application::StepFrames(2);
    }
    ~SchemeRig() { Application::Shutdown(); }
    LogCapture quiet;
    BattleScene* battle = nullptr;
    Hero* hero = nullptr;
};

void BM_Sandbox_JoystickSchemeFrame(benchmark::State& state) {
    SchemeRig rig;
    GameObject* stickGo = GameObject::Create("Stick");
    auto* stick = stickGo->AddComponent<VirtualJoystick>();
    auto* input = rig.hero->gameObject()->AddComponent<ArcheroInput>();
    input->joystick = stick;
    input->joystickSpace = JoystickSpace::Self;
    input->FireOnRelease(true);
    PointerEventData press;
    stick->OnPointerDown(press); // held: the hero runs, the release fire is checked and stays off
    for (auto _ : state) {
        input->Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sandbox_JoystickSchemeFrame);

void BM_Sandbox_TapToMoveHeldFingerFrame(benchmark::State& state) {
    SchemeRig rig;
    auto* input = rig.hero->gameObject()->AddComponent<VaingloryInput>();
    input->autofire = true;
    Touch finger;
    finger.position = Vector2(900, 400);
    finger.phase = TouchPhase::Stationary;
    const std::vector<Touch> touches{finger};
    for (auto _ : state) {
        input->HandleTouches(touches);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sandbox_TapToMoveHeldFingerFrame);

void BM_Sandbox_TapToMoveTapFrame(benchmark::State& state) {
    SchemeRig rig;
    auto* input = rig.hero->gameObject()->AddComponent<VaingloryInput>();
    Touch down;
    down.position = Vector2(900, 400);
    down.phase = TouchPhase::Began;
    Touch up = down;
    up.phase = TouchPhase::Ended;
    const std::vector<Touch> began{down}, ended{up};
    for (auto _ : state) {
        input->HandleTouches(began);
        input->HandleTouches(ended); // a ray through the floor, a new walk
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sandbox_TapToMoveTapFrame);

} // namespace
