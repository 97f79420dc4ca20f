// Developer tools: a frame of the open log console while lines arrive, a cooldown pass over many
// timers, and a frame of the room-grid prototype.
#include "bench/BenchEngine.h"
#include "game/devtools/Cooldown.h"
#include "game/devtools/LogViewerConsole.h"
#include "game/scenes/PrototypeScenes.h"
#include "game/ui/UI.h"

#include "bench/BenchCanvas.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace Grimward;

namespace {

void Boot() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    Bench::StartEngine();
    Canvas::Install();
    Debug::SetStderrEnabled(false);
    RegisterPrototypeScenes();
}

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

} // namespace
