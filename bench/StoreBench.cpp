// Shipments and the store through the real root (no GL): one frame of the summon screen while a
// crate opens (ring smoothing, crate moves, zoom, interface), ten crates with their save request,
// the store manager's construction and its save section, a frame of the crate carousel while its
// camera glides, the supplies page built afresh and an offers tab switch.
#include "bench/BenchEngine.h"
#include "game/arsenal/WeaponManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonScene.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/Scheduler.h"
#include "game/app/Scenes.h"
#include "game/ui/MainScreen.h"
#include "game/app/UI.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace Grimward;

namespace {

// The real root booted into the hub once for the whole program, act 1 done.
void Boot() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    Bench::StartEngine();
    Canvas::Install();
    RegisterScenes();
    SceneManager::LoadScene("Bootstrap");
    for (int i = 0; i < 150 && !(UI::Main && UI::Main->interfaceShown()); ++i) Application::StepFrames(1);
    GameState::Activities->campaign->actIndex = 2;
}

SummonScreen& Summon() {
    return *dynamic_cast<SummonScreen*>(UI::Summon.get());
}

// A frame while the ring turns to a crate and it opens, the zoom running: the scene restarts the
// opening whenever it has reached the weapon's popup.
void BM_SummonOpeningFrame(benchmark::State& state) {
    Boot();
    Summon().Show();
    Application::StepSeconds(1.5);
    auto weapon = WeaponManager::AddWeapon(ItemType::w_assault01);
    int slot = 1;
    auto restart = [&] {
        slot = slot == 1 ? 2 : 1;
        Summon().summonScene->Init(slot == 1 ? 2 : 1);
        Summon().summonScene->ShowLootbox(slot, false);
        Summon().OpenChest(weapon);
        Application::StepFrames(3);
    };
    restart();
    int frames = 0;
    for (auto _ : state) {
        Application::Step();
        if (++frames % 150 == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SummonOpeningFrame)->Unit(benchmark::kMicrosecond);

void BM_AddTenWithItsSave(benchmark::State& state) {
    Boot();
    for (auto _ : state) {
        state.PauseTiming();
        GameState::profile->inventory->Add(ItemType::crystals, 2700);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameState::Shipments->AddTen());
        benchmark::DoNotOptimize(GameState::profileSaveOnLateUpdateRequired);
        state.PauseTiming();
        // The one write the request asks for happens after the frame, outside this figure.
        GameState::profileSaveOnLateUpdateRequired = false;
        state.ResumeTiming();
    }
}
// A bounded run: every iteration adds ten weapons to the arsenal.
BENCHMARK(BM_AddTenWithItsSave)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_StoreManagerConstruction(benchmark::State& state) {
    Boot();
    const Scheduler scheduler;
    for (auto _ : state) benchmark::DoNotOptimize(StoreManager(scheduler, GameState::Activities->idle));
}
BENCHMARK(BM_StoreManagerConstruction)->Unit(benchmark::kMicrosecond);

void BM_StoreSectionWriteAndRead(benchmark::State& state) {
    Boot();
    for (auto _ : state) {
        JSONNode node = GameState::Store->GetObjectJSON();
        GameState::Store->LoadFromJSON(JSONNode::Parse(node.ToString(0)));
    }
}
BENCHMARK(BM_StoreSectionWriteAndRead)->Unit(benchmark::kMicrosecond);

StoreSimpleScreen& Store() {
    return *dynamic_cast<StoreSimpleScreen*>(UI::Store.get());
}

// A frame of the store's crate carousel: the camera glides from crate to crate, the crate popup and
// the counter's scene are live; every 40 frames the carousel steps to the next crate and back.
void BM_CarouselFrame(benchmark::State& state) {
    Boot();
    Store().Show();
    Application::StepSeconds(1.5);
    auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
    Store().OpenLootboxStore(crates->packages.front());
    Application::StepFrames(3);
    LootboxStore& carousel = *Store().lootboxStore;
    int frames = 0;
    for (auto _ : state) {
        Application::Step();
        if (++frames % 40 == 0) {
            if (carousel.currentId + 1 < int(carousel.cameras.size()))
                carousel.Next();
            else
                carousel.Prev();
        }
    }
    carousel.Close();
}
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMicrosecond);

// The supplies' main page built afresh: twelve deals and three crates, the layout rebuilt twice.
void BM_SuppliesMainPage(benchmark::State& state) {
    Boot();
    Store().Show();
    Application::StepSeconds(1.5);
    Store().OpenSupplies();
    Application::StepSeconds(1.5);
    for (auto _ : state) {
        Store().supplies->ShowMain();
        benchmark::DoNotOptimize(Store().supplies->content().size());
        state.PauseTiming();
        Application::Step(); // the panels destroyed by the rebuild are freed after the frame
        state.ResumeTiming();
    }
    Store().supplies->Back();
    Application::StepSeconds(1.5);
}
BENCHMARK(BM_SuppliesMainPage)->Unit(benchmark::kMicrosecond);

// An offers tab switch: the old panels destroyed, the category's panels built and drawn.
void BM_OffersTabSwitch(benchmark::State& state) {
    Boot();
    Store().OpenOffers();
    Application::StepSeconds(1.5);
    int tab = 0;
    for (auto _ : state) {
        tab = tab == 0 ? 1 : 0;
        Store().offers->SwitchStore(tab);
        state.PauseTiming();
        Application::Step();
        state.ResumeTiming();
    }
    Store().offers->Back();
    Application::StepSeconds(1.5);
}
BENCHMARK(BM_OffersTabSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
