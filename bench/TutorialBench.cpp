// What the guided opening battle adds to a frame: the running hint reading the touches (each one hit
// tested against the interface), its flash, and the looping timer, over the battle HUD's canvas.
#include <benchmark/benchmark.h>

#include "bench/BenchCanvas.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/combat/ui/TutorialRunSteps.h"
#include "game/combat/ui/TutorialTimer.h"
#include "game/combat/ui/Hud.h"

using namespace engine;
using namespace Grimward;

namespace {

void TutorialFrame(benchmark::State& state) {
    const bool withSteps = state.range(0) != 0;
    Application::Init();
    Screen::SetResolution(1920, 1080);
    Bench::ScreenCanvas canvas = Bench::MakeScreenCanvas();
    Hud* hud = BuildHud(canvas.rt);
    hud->gameObject()->SetActive(true);
    if (withSteps) {
        GameObject* mapGo = GameObject::Create("Map");
        Map* map = mapGo->AddComponent<Map>();
        GameObject* roomGo = GameObject::Create("Room", mapGo->transform());
        GrimwardRoom* room = roomGo->AddComponent<GrimwardRoom>();
        const TutorialRunSteps steps = BuildTutorialRunSteps(*map, *room, 10);
        steps.timeLimitHint->transform()->parent()->gameObject()->SetActive(true);
    }
    Application::StepFrames(2);
    // A finger down on the left, then up, every eight frames: a flash is always running.
    int frame = 0;
    bool down = false;
    for (auto _ : state) {
        if (++frame % 8 == 0) {
            Input::InjectTouch(0, down ? TouchPhase::Ended : TouchPhase::Began, Vector2(300, 500));
            down = !down;
        }
        Application::Step();
    }
    state.SetLabel(withSteps ? "HUD and guided steps" : "HUD alone");
    Input::Reset();
    Application::Shutdown();
}
BENCHMARK(TutorialFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
