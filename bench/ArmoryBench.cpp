// The arsenal's screens as the main scene builds them: the armory with 10 to 500 owned weapons
// (Init to the first batched frame on a return and at the first opening, the frames right after
// the first opening, an idle frame, a scroll-drag frame, a filter change)
// and a planning-screen frame while a card is dragged. A menu frame must not grow with the
// arsenal: compare the /10, /100 and /500 figures.
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/DraggablePanel.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/Level.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "bench/BenchCanvas.h"
#include "game/app/Scenes.h"
#include "game/content/InterfaceSounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Grimward;

namespace {

struct ArmoryStage {
    Canvas* canvas = nullptr;
    UI* ui = nullptr;

    explicit ArmoryStage(int weapons) {
        Application::Init();
        Screen::ResetToHeadless();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        BuildSceneServices();
        InterfaceSounds::Create();
        GameState::profile = std::make_shared<Profile>();
        WeaponManager::Init();
        const ItemType models[] = {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01,
                                   ItemType::w_smg01, ItemType::w_shotgun02};
        for (int i = 0; i < weapons; ++i) WeaponManager::AddWeapon(models[i % 5]);
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        GameObject* root = made.root;
        RectTransform* rt = made.rt;
        canvas = made.canvas;
        ui = root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildArsenalScreens(screens->transform(), *ui);
        ui->Init();
    }
    ~ArmoryStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Application::Shutdown();
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        GameState::profile.reset();
    }
    ArmoryScreen& armory() { return *dynamic_cast<ArmoryScreen*>(UI::Armory.get()); }
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
    }
    // Opened and settled, as a player finds the screen a second later.
    void OpenSettled() {
        armory().Show();
        for (int i = 0; i < 3; ++i) Frame();
    }
    // A frame of the screen the player comes from (a label on the canvas): the font atlas exists
    // before the armory opens, as it does in the game.
    void DrawHubFrame() {
        GameObject* hub = GameObject::Create("HubLabel", canvas->transform());
        hub->AddComponent<RectTransform>();
        hub->AddComponent<Text>()->text = "HUB";
        Frame();
        Object::DestroyImmediate(hub);
    }
};

// The loop bodies of the frame benchmarks, kept out of line so a profiler counts them apart from
// the set-up.
[[gnu::noinline]] void TimedFrame(ArmoryStage& stage) {
    stage.Frame();
}

double Fastest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void BM_ArmoryInit(benchmark::State& state) {
    ArmoryStage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stage.armory().Show();
        stage.Frame();
        state.PauseTiming();
        stage.armory().Back();
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArmoryInit)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The first opening: no card is left from an earlier visit.
void BM_ArmoryFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<ArmoryStage>(static_cast<int>(state.range(0)));
        stage->DrawHubFrame();
        state.ResumeTiming();
        stage->armory().Show();
        stage->Frame();
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArmoryFirstOpen)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(20)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);

// The frames after the first opening, where any work the opening leaves for later shows.
void BM_ArmoryFillFrame(benchmark::State& state) {
    constexpr int kFrames = 10;
    std::unique_ptr<ArmoryStage> stage;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFrames == 0) {
            state.PauseTiming();
            stage.reset();
            stage = std::make_unique<ArmoryStage>(static_cast<int>(state.range(0)));
            stage->DrawHubFrame();
            stage->armory().Show();
            stage->Frame();
            state.ResumeTiming();
        }
        TimedFrame(*stage);
    }
}
BENCHMARK(BM_ArmoryFillFrame)->Arg(10)->Arg(100)->Arg(500)->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_ArmoryIdleFrame(benchmark::State& state) {
    ArmoryStage stage(static_cast<int>(state.range(0)));
    stage.OpenSettled();
    for (auto _ : state) TimedFrame(stage);
}
BENCHMARK(BM_ArmoryIdleFrame)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ArmoryScrollFrame(benchmark::State& state) {
    ArmoryStage stage(static_cast<int>(state.range(0)));
    stage.OpenSettled();
    ScrollRect& scroll = *stage.armory().weaponsScrollRect;
    float position = 1;
    for (auto _ : state) {
        position = position > 0.05f ? position - 0.01f : 1;
        scroll.SetVerticalNormalizedPosition(position);
        TimedFrame(stage);
    }
}
BENCHMARK(BM_ArmoryScrollFrame)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ArmoryFilterChange(benchmark::State& state) {
    ArmoryStage stage(static_cast<int>(state.range(0)));
    stage.OpenSettled();
    int id = 0;
    for (auto _ : state) {
        id = (id + 1) % ArmoryScreen::kToggles;
        stage.armory().SetFilter(id);
        TimedFrame(stage);
    }
}
BENCHMARK(BM_ArmoryFilterChange)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_PlanningDragFrame(benchmark::State& state) {
    ArmoryStage stage(25);
    auto level = std::make_shared<Level>("challenge1", 0.0f, 1.0f, RoomSpeciesList(3));
    CombatPlanningScreen& planning = *UI::CombatPlanning;
    planning.Show(level, nullptr, nullptr, "");
    stage.Frame();
    DraggablePanel& card = *planning.roomSlots[0]->m_childPanel;
    PointerEventData pointer;
    pointer.pointerDrag = card.gameObject();
    pointer.position = Vector2(400, 300);
    card.OnBeginDrag(pointer);
    float x = 400;
    for (auto _ : state) {
        x = x > 1500 ? 400 : x + 7;
        pointer.position = Vector2(x, 300);
        card.OnDrag(pointer);
        stage.Frame();
    }
    card.OnEndDrag(pointer);
}
BENCHMARK(BM_PlanningDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
