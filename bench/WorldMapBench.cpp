// The world map as the main scene builds it: a frame of the map screen while a finger drags the
// map (drag camera filters, the main camera gliding after it, the marker scalers, the screen's
// interface), and the follow camera alone.
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/HKCameraFollow.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "bench/BenchCanvas.h"
#include "game/app/Scenes.h"
#include "game/content/InterfaceSounds.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

// Owns an application holding a profile, the species and activity data and the world map screen,
// and tears it all down again. The data lives in GameState statics, so only one stage may exist at
// a time.
struct MapStage {
    Canvas* canvas = nullptr;

    // The profile is made first because the species and activity objects are constructed from it.
    // The UI is initialised last, after the map screen has been built under the canvas.
    MapStage() {
        Application::Init();
        Screen::ResetToHeadless();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        BuildSceneServices();
        InterfaceSounds::Create();
        GameState::profile = std::make_shared<Profile>();
        GameState::Species = std::make_shared<SpeciesDB>(GameState::profile);
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        GameObject* root = made.root;
        RectTransform* rt = made.rt;
        canvas = made.canvas;
        UI* ui = root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildWorldMap(screens->transform(), *ui);
        ui->Init();
    }
    // Shutdown destroys the scene's objects while the game data still exists. The data is then
    // released in the reverse of the order it was made, the profile last.
    ~MapStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Application::Shutdown();
        GameState::Activities.reset();
        GameState::Species.reset();
        GameState::profile.reset();
    }
    // Batches every root canvas and not just the stage's own, so interface that sits on a canvas
    // elsewhere in the scene is included in the cost.
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) CanvasBatcher::For(*c).Build(*c);
    }
};

void BM_WorldMapDragFrame(benchmark::State& state) {
    MapStage stage;
    // The static holds the screen under a more general type, so the cast is needed to reach Show.
    // It requires that BuildWorldMap has registered a GlobalMapScreen there.
    dynamic_cast<GlobalMapScreen*>(UI::Map.get())->Show();
    // A few frames pass untimed, so the work of opening the screen is not part of the drag.
    for (int i = 0; i < 5; ++i) stage.Frame();
    Vector2 at(960, 540);
    // The press gets a frame of its own before the first move, so the loop starts with a touch
    // that is already under way.
    Input::TouchDown(0, at);
    stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        // Back and forth across the screen, so the drag meets its limits now and then.
        const float dx = (frame++ / 40) % 2 == 0 ? -12.0f : 12.0f;
        // The direction turns every 40 frames. From 960 the finger goes left by 40 * 12 to 480 and
        // then back to 960, while y goes from 540 to 348 and back, so the touch stays within these
        // bounds however long the run is.
        at.x += dx;
        at.y += dx * 0.4f;
        Input::TouchMove(0, at);
        stage.Frame();
    }
    Input::TouchUp(0, at);
}
BENCHMARK(BM_WorldMapDragFrame)->Unit(benchmark::kMicrosecond);

// Runs without a MapStage: just a target and a follower in an empty application, so the figure is
// close to the cost of the follow itself plus a bare frame.
void BM_HKCameraFollow(benchmark::State& state) {
    Application::Init();
    GameObject* target = GameObject::Create("Target");
    auto* follow = GameObject::Create("Follow")->AddComponent<HKCameraFollow>();
    follow->speed = 4;
    follow->SetTarget(target->transform());
    float t = 0;
    for (auto _ : state) {
        // The target moves and turns a little in every pass, so the follower always has a distance
        // left to close and does not settle.
        t += 0.1f;
        target->transform()->SetPositionAndRotation(Vector3(t, 0, -t), Quaternion::Euler(0, t, 0));
        Application::StepFrames(1);
    }
    benchmark::DoNotOptimize(follow->transform()->position());
    Application::Shutdown();
}
BENCHMARK(BM_HKCameraFollow)->Unit(benchmark::kMicrosecond);

} // namespace
