// Developer tools: a frame of the open log console while lines arrive, a cooldown pass over many
// timers, and frames of the room-grid, movement-bench and weapon-range prototypes.
#include "bench/BenchPrototypes.h"
#include "game/content/CombatContent.h"
#include "game/devtools/Cooldown.h"
#include "game/devtools/Excalibur.h"
#include "game/devtools/LogViewerConsole.h"
#include "game/devtools/WeaponController.h"
#include "game/devtools/PrototypeScenes.h"
#include "game/app/UI.h"

#include "bench/BenchCanvas.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace Grimward;

namespace {

void Boot() { Bench::StartPrototypes(); }

// The console open and full (300 lines); every frame one more line arrives and the rows follow.
void BM_LogConsoleFrame(benchmark::State& state) {
    Boot();
    SceneManager::UnloadAll();
    SceneManager::CreateScene("ConsoleBench");
    Bench::ScreenCanvas canvas = Bench::MakeScreenCanvas();
    UI* ui = GameObject::Create("UI")->AddComponent<UI>();
    LogViewerConsole* console = BuildLogViewerConsole(canvas.rt, *ui);
    for (size_t i = 0; i < LogViewerConsole::kMaxLines; ++i) Debug::Log("warm-up line " + std::to_string(i));
    console->Show();
    Application::StepFrames(2);
    int n = 0;
    for (auto _ : state) {
        Debug::Log("frame line " + std::to_string(n++));
        Application::StepFrames(1);
    }
    benchmark::DoNotOptimize(console->drawnRows());
    SceneManager::UnloadAll();
}
BENCHMARK(BM_LogConsoleFrame)->Unit(benchmark::kMicrosecond);

// One pass over 200 timers, none of them due.
void BM_CooldownPass(benchmark::State& state) {
    Boot();
    SceneManager::UnloadAll();
    SceneManager::CreateScene("CooldownBench");
    auto* cd = GameObject::Create("Cooldown")->AddComponent<Cooldown>();
    for (int i = 0; i < 100; ++i) {
        cd->Add("once" + std::to_string(i), TimeSpan::FromHours(1 + i), [] {});
        cd->AddRepeating("every" + std::to_string(i), TimeSpan::FromHours(2 + i), [] {});
    }
    for (auto _ : state) cd->Pass();
    benchmark::DoNotOptimize(cd->timers().size());
    SceneManager::UnloadAll();
}
BENCHMARK(BM_CooldownPass)->Unit(benchmark::kMicrosecond);

// A frame of the room-grid prototype: nine dressed rooms and their objects on the canvas.
void BM_RoomGridFrame(benchmark::State& state) {
    Boot();
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Proto.RoomGrid");
    Application::StepFrames(2);
    for (auto _ : state) Application::StepFrames(1);
    SceneManager::UnloadAll();
}
BENCHMARK(BM_RoomGridFrame)->Unit(benchmark::kMicrosecond);

// A frame of the movement benches with the character walking and shooting on its graph: the two
// holds, the move, the rifle's tracers, the animator over the rig, the contacts and the prop movers.
void BM_MovementBenchFrame(benchmark::State& state) {
    Boot();
    RegisterCombatContent(); // the rifle in the character's hand
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Proto.Movement");
    Application::StepFrames(2);
    Excalibur* ex = GameObject::Find("Excalibur")->GetComponent<Excalibur>();
    if (!ex->weapon) state.SkipWithError("no rifle in hand");
    const Vector2 left(Screen::width * 0.25f, Screen::height * 0.5f);
    const Vector2 right(Screen::width * 0.75f, Screen::height * 0.5f);
    Input::TouchDown(0, left);
    Input::TouchDown(1, right);
    Application::StepFrames(1);
    for (auto _ : state) {
        // Back to the start line now and then, so it never runs off the floor.
        if (ex->transform()->position().z > 6) ex->transform()->SetPosition(Vector3(-4, 0, -4));
        Application::StepFrames(1);
    }
    Input::Reset();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_MovementBenchFrame)->Unit(benchmark::kMicrosecond);

// A frame of the weapon range while it fires: the held trigger on the animated rifle (its "Fire"
// clip and end event), FIRE through the screen every frame, the rays and the pushed crates.
void BM_WeaponRangeFiringFrame(benchmark::State& state) {
    Boot();
    SceneManager::UnloadAll();
    SceneManager::LoadSceneNow("Proto.WeaponRange");
    Application::StepFrames(2);
    auto* controller = GameObject::Find("Range/AnimatedRifle")->GetComponent<WeaponController>();
    controller->needAmmo = false;
    WeaponPolygonScreen* screen = UI::WeaponPolygon.get();
    Input::InjectMousePosition(Vector2(Screen::width * 0.5f, Screen::height * 0.5f));
    Input::InjectMouseButton(0, true);
    for (auto _ : state) {
        screen->Fire();
        Application::StepFrames(1);
    }
    Input::Reset();
    SceneManager::UnloadAll();
}
BENCHMARK(BM_WeaponRangeFiringFrame)->Unit(benchmark::kMicrosecond);

} // namespace
