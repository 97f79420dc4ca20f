// The hive run screen as the main scene builds it, on a run of 60 rooms: opening the map (one tile
// per room) and an idle frame of the screen with its world-space map batched.
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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

// Six rows of ten rooms, the first row open.
class BenchGrid : public TheHiveGrid {
public:
    BenchGrid() : TheHiveGrid("bench", "Bench run", 6, 50.0f) {}
    void CreateGrid() override {
        for (int q = 0; q < 6; ++q)
            for (int i = 0; i < 10; ++i) {
                // Columns step by two and odd rows shift by one, so no two rooms share a
                // coordinate: row 0 takes 0, 2 up to 18, and row 1 takes 1, 3 up to 19.
                auto hex = std::make_shared<HiveHex>(HexCoord(2 * i + (q % 2), q), this);
                // Over the six rows, each type value from 0 to 5 comes up exactly ten times, so
                // the map holds an even mix.
                hex->SetType(static_cast<HiveHexType>((i + q) % 6));
                hex->SetTier(q + 1);
                hex->SetState(q == 0 ? HiveHexState::Available : HiveHexState::Locked);
                // Rows 0 to 2 are visible, 30 of the 60 rooms. Rows 1 and 2 are therefore visible
                // but still locked.
                hex->SetVisibility(q < 3);
                m_hexGrid.Add(hex);
            }
    }
    // Left empty so that the rooms keep the states CreateGrid gave them, and repeated passes work
    // on the same map.
    void UpdateGrid(const std::shared_ptr<HiveHex>&) override {}
    bool IsGridCompleted() const override { return false; }
};

// The scene the hive benchmarks share. Static screen and UI state is reset both before building
// and on teardown, so one benchmark's screens don't carry over into the next. The profile is
// released only after the application has shut down.
struct HiveStage {
    Canvas* canvas = nullptr;
    std::shared_ptr<BenchGrid> grid = std::make_shared<BenchGrid>();

    HiveStage() {
        Application::Init();
        Screen::ResetToHeadless();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        BuildSceneServices();
        InterfaceSounds::Create();
        GameState::profile = std::make_shared<Profile>();
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        GameObject* root = made.root;
        RectTransform* rt = made.rt;
        canvas = made.canvas;
        UI* ui = root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildTheHiveScreen(screens->transform(), *ui);
        ui->Init();
        // The grid's constructor adds no rooms, so this call is what fills it. It must run once
        // only: a second call would add another 60.
        grid->CreateGrid();
        // Five null weapon pointers: the run gets five slots with no weapon in them.
        grid->combatManager->SetWeapons(std::vector<std::shared_ptr<Weapon>>(5));
    }
    ~HiveStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Application::Shutdown();
        GameState::profile.reset();
    }
    // Steps the game, brings the canvases up to date, then builds their batches. The screen canvas
    // goes first and is skipped in the loop over root canvases, so it is not batched twice in a
    // frame.
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
        for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
            if (c != canvas) CanvasBatcher::For(*c).Build(*c);
    }
};

void BM_HiveMapInit60(benchmark::State& state) {
    HiveStage stage;
    UI::TheHive->Show(stage.grid);
    stage.Frame();
    HiveMapUI& map = *UI::TheHive->hiveGrid;
    for (auto _ : state) {
        // Only Init is timed. The clean-up and the frame after it run with the timer paused, so
        // from the second pass on Init starts from a cleaned map.
        map.Init(stage.grid, nullptr);
        state.PauseTiming();
        map.CleanUp();
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HiveMapInit60)->Unit(benchmark::kMillisecond);

void BM_HiveScreenFrame60(benchmark::State& state) {
    HiveStage stage;
    UI::TheHive->Show(stage.grid);
    // Five untimed frames let the work of opening the screen settle before idle frames are
    // measured.
    for (int i = 0; i < 5; ++i) stage.Frame();
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_HiveScreenFrame60)->Unit(benchmark::kMicrosecond);

// The same frame once the help arrows are gone (any room completed): nothing on the map moves.
void BM_HiveScreenFrame60NoArrows(benchmark::State& state) {
    HiveStage stage;
    UI::TheHive->Show(stage.grid);
    for (int i = 0; i < 5; ++i) stage.Frame();
    for (const auto& tile : UI::TheHive->hiveGrid->content()) tile->ShowHelp(false);
    // Hiding the arrows changes the tiles, so five more frames absorb that before timing starts.
    for (int i = 0; i < 5; ++i) stage.Frame();
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_HiveScreenFrame60NoArrows)->Unit(benchmark::kMicrosecond);

} // namespace
