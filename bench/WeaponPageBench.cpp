// The weapon page and the workshop as the main scene builds them: the page's Show to its first
// batched frame with 200 inventory mods, a level-up tap to the next frame, an idle frame while the
// preview coasts, the stats panel's UpdateStats, and the workshop's Init with 100 weapons (on a
// return and at the first opening).
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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

// A whole application with a profile, weapons, mods and the arsenal screens, alive for as long as
// the object is. Screens and managers are reached through statics, so one stage must be gone
// before the next is built.
struct PageStage {
    Canvas* canvas = nullptr;
    UI* ui = nullptr;
    std::shared_ptr<Weapon> weapon;

    // The order carries the dependencies. Navigation and interface statics are cleared before new
    // screens register, the profile exists before anything is added to it, and the mod factory is
    // set before GenerateMod is called.
    PageStage(int weapons, int mods) {
        Application::Init();
        Screen::ResetToHeadless();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        BuildSceneServices();
        InterfaceSounds::Create();
        GameState::profile = std::make_shared<Profile>();
        GameState::Mods = std::make_shared<ModFactory>();
        WeaponManager::Init();
        const ItemType models[] = {ItemType::w_assault05, ItemType::w_pistol02, ItemType::w_sniper01,
                                   ItemType::w_smg01, ItemType::w_shotgun04};
        // The five models are dealt in turn, so 5 weapons give one of each and 100 give twenty of
        // each.
        for (int i = 0; i < weapons; ++i) WeaponManager::AddWeapon(models[i % 5]);
        // This is the weapon the page benchmarks open. The stages here ask for at least five
        // weapons, so front() has an element to return.
        weapon = WeaponManager::ALL.front();
        for (int i = 0; i < mods; ++i) GameState::profile->modInventory->Add(GameState::Mods->GenerateMod());
        // The balances are large enough that a long run of level-ups does not run short, yet stay
        // under 2,147,483,647, the limit of a signed 32-bit integer.
        GameState::profile->inventory->Add(ItemType::credits, 2000000000);
        GameState::profile->inventory->Add(ItemType::weaponXP, 2000000000);
        GameState::profile->inventory->Add(ItemType::metal, 2000000000);
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        GameObject* root = made.root;
        RectTransform* rt = made.rt;
        canvas = made.canvas;
        ui = root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildArsenalScreens(screens->transform(), *ui);
        BuildWeaponPageScreens(screens->transform(), *ui);
        // Comes last, once both builders have added their screens under the canvas and been given
        // the UI.
        ui->Init();
    }
    // The objects go first and the data they use afterwards: Shutdown runs while the profile and
    // the mod factory are still there. Giving WeaponManager an empty list of prototypes keeps this
    // stage's weapons from passing to the next one.
    ~PageStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        Application::Shutdown();
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        GameState::profile.reset();
        GameState::Mods.reset();
    }
    WeaponUpgradeScreen& page() { return *UI::WeaponUpgrade; }
    // Steps the application once, then updates and batches the canvas explicitly, so that a timed
    // frame includes the interface work up to its finished batches.
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
    }
    // A frame of the hub the workshop is opened from: the font atlas exists, as in the game.
    void DrawHubFrame() {
        // The label exists for a single frame. It is destroyed at once afterwards, so it takes no
        // part in the frame that is timed next.
        GameObject* hub = GameObject::Create("HubLabel", canvas->transform());
        hub->AddComponent<RectTransform>();
        hub->AddComponent<Text>()->text = "HUB";
        Frame();
        Object::DestroyImmediate(hub);
    }
};

// A statistic for the library, which passes one value per repetition. It reports the lowest, the
// run least disturbed by other load: 5.2, 4.8 and 6.0 give 4.8. An empty list gives 0, since
// min_element would return end(), which must not be dereferenced.
double Fastest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Only Show and the frame after it are timed. Back and its frame run with the timer paused, so
// each pass opens the page from the closed state.
void BM_WeaponPageShow(benchmark::State& state) {
    PageStage stage(5, 200);
    for (auto _ : state) {
        stage.page().Show(stage.weapon);
        stage.Frame();
        state.PauseTiming();
        stage.page().Back();
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WeaponPageShow)->Unit(benchmark::kMillisecond);

void BM_WeaponPageLevelUpTap(benchmark::State& state) {
    PageStage stage(5, 200);
    stage.page().Show(stage.weapon);
    stage.Frame();
    // The reference is taken once and used for every tap, so it relies on the page keeping the
    // same button while it stays open.
    WeaponUpgradeButton& button = *stage.page().weaponLevelManager->upgradeButton;
    for (auto _ : state) {
        // Stay below the cap: the tap must buy a level each time.
        if (stage.weapon->levelCapReached()) {
            state.PauseTiming();
            // The reset happens with the timer paused and puts the weapon back at level 1, so the
            // levels below the cap can be bought again.
            stage.weapon->level.ForceSetLevel(1);
            state.ResumeTiming();
        }
        button.OnTap();
        WeaponLevelManagerUI& tab = *stage.page().weaponLevelManager;
        if (tab.levelSpecialUpgradePopup->activeSelf()) { // a metal step: confirmed at once
            // The tap only opened the popup in this case. Closing it and calling ActualUpgrade
            // makes the purchase within the same timed pass, so such a step costs more than a
            // plain one.
            tab.CloseSpecialUpgrade();
            tab.ActualUpgrade();
        }
        stage.Frame();
    }
}
BENCHMARK(BM_WeaponPageLevelUpTap)->Unit(benchmark::kMillisecond);

// Two frames run before the timing, so the work of opening the page is over and the loop sees only
// the steady state.
void BM_WeaponPageIdleFrame(benchmark::State& state) {
    PageStage stage(5, 200);
    stage.page().Show(stage.weapon);
    stage.Frame();
    stage.Frame();
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_WeaponPageIdleFrame)->Unit(benchmark::kMicrosecond);

// Calls UpdateStats alone, with no frame in the loop, so any layout or batching it gives rise to
// is not in the figure. The stage adds no mods.
void BM_WeaponStatsPanelUpdateStats(benchmark::State& state) {
    PageStage stage(5, 0);
    stage.page().Show(stage.weapon);
    stage.Frame();
    WeaponStatsPanelUI& panel = *stage.page().statsInfoPanel;
    for (auto _ : state) panel.UpdateStats();
}
BENCHMARK(BM_WeaponStatsPanelUpdateStats)->Unit(benchmark::kMicrosecond);

// One stage serves the whole loop, so after the first pass the workshop has been open before. Back
// and its frame are left out of the time.
void BM_WorkshopInit(benchmark::State& state) {
    PageStage stage(100, 0);
    MergeScreen& merge = *UI::Merge;
    for (auto _ : state) {
        merge.Show();
        stage.Frame();
        state.PauseTiming();
        merge.Back();
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkshopInit)->Unit(benchmark::kMillisecond);

// The workshop's first opening, when its cards are built.
void BM_WorkshopFirstOpen(benchmark::State& state) {
    // Every pass needs a workshop that has not been opened, so a new stage is built for each, with
    // the timer paused.
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<PageStage>(100, 0);
        stage->DrawHubFrame();
        state.ResumeTiming();
        UI::Merge->Show();
        stage->Frame();
        state.PauseTiming();
        // Destroyed here and not at the closing brace, so that the teardown falls inside the pause
        // and is over before the next stage is built.
        stage.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because nearly all the work is untimed setup. Left to itself, the library
// would add passes until the timed part was long enough, with 100 weapons built for each.
BENCHMARK(BM_WorkshopFirstOpen)
    ->Iterations(20)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);

} // namespace
