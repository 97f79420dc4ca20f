// The rhythm prototype's frames: the beat engine searching a set of enemies out of its reach (a
// visibility ray for each, every frame), the engine with its newest button following an enemy
// under a resting finger, and a whole frame of the prototype's corridor.
#include "bench/BenchPrototypes.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/content/CombatContent.h"
#include "game/devtools/Enemies.h"
#include "game/devtools/RhythmAimSinButton.h"
#include "game/devtools/RhythmEngine.h"
#include "game/devtools/RhythmHoldButton.h"
#include "game/devtools/RhythmScene.h"
#include "game/devtools/RhythmTapButton.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/ui/UIKit.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

class Standing : public Enemy {
public:
    bool BasicAttack() override { return false; }
    void CancelAttack() override {}
    ActionMap GetActions() override { return {}; }
};

void Boot() { Bench::StartPrototypes(); }

// The prototype's stage with an engine over its four templates and `count` standing enemies
// spread down the floor `from` units ahead of the camera.
RhythmEngine* MakeEngine(int count, float from) {
    SceneManager::UnloadAll();
    SceneManager::CreateScene("RhythmBench");
    PrototypeStage stage = BuildPrototypeStage("RHYTHM", "");
    RectTransform* beats = UIKit::Rect("Beats", stage.canvas, UIKit::Fill());
    GameObject* go = GameObject::Create("Rhythm");
    auto* list = go->AddComponent<Enemies>();
    list->layerMask = 1 << 8;
    auto* engine = go->AddComponent<RhythmEngine>();
    engine->enemies = list;
    engine->rhythmButtonProto = static_cast<RhythmTapButton*>(BuildRhythmTapButton(beats));
    engine->rhythmHoldButtonProto = static_cast<RhythmHoldButton*>(BuildRhythmHoldButton(beats));
    engine->rhythmAimButtonProto = static_cast<RhythmAimButton*>(BuildRhythmAimButton(beats));
    engine->rhythmAimSinButtonProto = static_cast<RhythmAimSinButton*>(BuildRhythmAimSinButton(beats));
    engine->rhythmButtonFactory = BuildRhythmTapButton;
    engine->rhythmHoldButtonFactory = BuildRhythmHoldButton;
    engine->rhythmAimButtonFactory = BuildRhythmAimButton;
    engine->rhythmAimSinButtonFactory = BuildRhythmAimSinButton;
    // A wall on the blocking layer, so the visibility rays have something to test against.
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 8;
    wall->transform()->SetPosition(Vector3(6, 1, 20));
    wall->AddComponent<BoxCollider>()->size = Vector3(1, 3, 40);
    for (int i = 0; i < count; ++i) {
        GameObject* body = GameObject::Create("Enemy");
        body->transform()->SetPosition(Vector3(float(i % 5) - 2, 0, from + float(i)));
        body->AddComponent<Damageable>()->Init(1);
        auto* enemy = body->AddComponent<Standing>();
        enemy->damageable = body->GetComponent<Damageable>();
        list->enemies.emplace_back(enemy);
    }
    return engine;
}

// No enemy within reach: every frame the engine looks again (one ray an enemy).
void BM_RhythmEngineSearchFrame(benchmark::State& state) {
    Boot();
    MakeEngine(int(state.range(0)), 25);
    Application::StepFrames(2);
    for (auto _ : state) Application::StepFrames(1);
    SceneManager::UnloadAll();
}
BENCHMARK(BM_RhythmEngineSearchFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// The engine's button over the nearest enemy, counting down and following it, a finger resting
// on the floor (looked at every frame, over no interface element).
void BM_RhythmEngineButtonFrame(benchmark::State& state) {
    Boot();
    RhythmEngine* engine = MakeEngine(40, 4);
    engine->SetAimType(3); // the swinging aim: the most per-frame work of the kinds
    Application::StepFrames(2);
    if (!engine->m_currentButton) state.SkipWithError("no button made");
    Input::TouchDown(0, Vector2(Screen::width * 0.85f, Screen::height * 0.45f));
    Application::StepFrames(1);
    for (auto _ : state) Application::StepFrames(1);
    Input::Reset();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_RhythmEngineButtonFrame)->Unit(benchmark::kMicrosecond);

// A frame of the prototype: the hero running the corridor on its runner, the enemies' graphs and
// agents, the beat button over the nearest of them.
void BM_RhythmSceneFrame(benchmark::State& state) {
    Boot();
    RegisterCombatContent();
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Proto.Rhythm");
    Application::StepFrames(30);
    int frames = 0;
    for (auto _ : state) {
        // Started over, untimed, long before the hero reaches the corridor's end (which reloads it).
        if (++frames % 600 == 0) {
            state.PauseTiming();
            SceneManager::LoadSceneNow("Proto.Rhythm");
            Application::StepFrames(30);
            state.ResumeTiming();
        }
        Application::StepFrames(1);
    }
    SceneManager::UnloadAll();
}
BENCHMARK(BM_RhythmSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
