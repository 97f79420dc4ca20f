// The save section "levels" with every timed activity mid-day: a Tower floor and a Vivadovi gate
// half played, three challenges and a Base Virav day a few lines up; and the cargo, event and Intel
// screens' timed work.
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveHex.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/SpeciesDB.h"

#include "bench/BenchCanvas.h"
#include "game/app/Scenes.h"
#include "game/content/InterfaceSounds.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasBatcher.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/missions/activities/IntelDailyActivity.h"
#include "game/missions/activities/Scheduler.h"
#include "game/missions/ui/AllEventsScreen.h"
#include "game/missions/ui/CombatEventCoverUI.h"
#include "game/missions/ui/EventScreen.h"
#include "game/missions/ui/IntellOperationsScreen.h"
#include "game/missions/ui/RavenMainButton.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/missions/ui/RavenSlotUI.h"
#include "game/ui/ScreenBase.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

// Builds two kinds of game state and times work on them. MidDay sets up a LevelManager with its
// activities half played, and the two Levels benchmarks write it to JSON text and read it back.
// ActivityScreensStage builds the cargo, event and Intel screens on a canvas; its benchmarks
// either call the redraws directly or run whole frames through Frame. Both fixtures fill GameState
// and WeaponManager statics, so they must not overlap, and each destructor clears them. PlayHalf
// rescans the grid after every completed hex and stops early when none is available; a length of 7
// gives at most 3 completions.
void PlayHalf(TheHiveGrid& grid, const std::vector<std::shared_ptr<Weapon>>& weapons) {
    grid.combatManager->SetWeapons(weapons);
    for (int i = 0; i < grid.length() / 2; ++i) {
        std::shared_ptr<HiveHex> open;
        for (const auto& hex : grid)
            if (!open && hex && hex->state == HiveHexState::Available) open = hex;
        if (!open) break;
        grid.OnHexCompleted(open);
    }
}

// Member order of the set-up matters: the profile exists before SpeciesDB and LevelManager, which
// both take it, and the weapons exist before any grid or result refers to them.
struct MidDay {
    MidDay() {
        // The services first: the activities subscribe and start their timers as they are made.
        Application::Init();
        BuildSceneServices();
        WeaponManager::Init();
        GameState::profile = std::make_shared<Grimward::Profile>();
        GameState::Species = std::make_shared<SpeciesDB>(GameState::profile);
        hub = std::make_shared<LevelManager>(GameState::profile);
        hub->campaign->actIndex = 3;
        hub->campaign->levelIndex = 12;
        // Sent after the hub is made, because the activities subscribe in their constructors and
        // would miss an event triggered earlier.
        for (int progress : {4, 6, 8, 200}) EventManager::TriggerEventGameProgressUpdated(progress);
        // Five slots, of which only 0 to 2 are filled; 3 and 4 stay null, so the grids get a set
        // with empty places.
        std::vector<std::shared_ptr<Weapon>> carried(5);
        carried[0] = WeaponManager::AddWeapon(ItemType::w_assault01);
        carried[1] = WeaponManager::AddWeapon(ItemType::w_pistol01);
        carried[2] = WeaponManager::AddWeapon(ItemType::w_smg01);
        // The tier is set before the mission starts, and the grid is looked up only after the
        // start.
        hub->tower->tier = 37;
        hub->tower->StartMission();
        PlayHalf(*hub->tower->grid, carried);
        // Completes the gate's grid four times before half playing it. The next line reads the
        // grid pointer afresh instead of keeping a reference across these calls.
        for (int i = 0; i < 4; ++i) hub->vivadovi->grid->onGridCompleted();
        PlayHalf(*hub->vivadovi->grid, carried);
        hub->vivadovi->usedWeapons = {carried[0], carried[2]};
        auto& base = *hub->baseVirav;
        // Each pass takes one room through the whole cycle: forced to Enemy, executed, won, then a
        // perk picked. The type must be set before ExecuteRoom, and the win reported before a perk
        // is chosen. Rooms 0, 3 and 5 leave three finished rooms in the saved day.
        for (int id : {0, 3, 5}) {
            base.GetRoom(id)->roomType = ViravBaseRoomType::Enemy;
            base.GetRoom(id)->ExecuteRoom();
            MissionResults won;
            won.health = 40;
            won.weapons = WeaponSet(std::vector<std::shared_ptr<Weapon>>{carried[1], nullptr, nullptr});
            base.OnLevelCompleted(won);
            base.PickAPerk(base.GetRandomPerks().at(0));
        }
    }
    // Releases in reverse: the hub goes before the species and profile it was built from, and the
    // application last, since the activities subscribed to services made after Init.
    ~MidDay() {
        hub.reset();
        WeaponManager::ALL.clear();
        GameState::Species.reset();
        GameState::profile.reset();
        Application::Shutdown();
    }
    std::shared_ptr<LevelManager> hub;
};

// Building the JSON tree and turning it into text are timed together. The size counter serialises
// once more after the loop, outside the measured time.
void BM_ActivitiesLevelsWrite(benchmark::State& state) {
    MidDay day;
    for (auto _ : state) benchmark::DoNotOptimize(day.hub->GetObjectJSON().ToString(1));
    state.counters["bytes"] = double(day.hub->GetObjectJSON().ToString(1).size());
}
BENCHMARK(BM_ActivitiesLevelsWrite)->Unit(benchmark::kMicrosecond);

// The text is made once, so only parsing and loading are timed. Every iteration loads into the
// same hub, so from the second on it replaces what the previous one loaded.
void BM_ActivitiesLevelsRead(benchmark::State& state) {
    MidDay day;
    const std::string text = day.hub->GetObjectJSON().ToString(1);
    for (auto _ : state) day.hub->LoadObjectFromJSON(JSONNode::Parse(text));
}
BENCHMARK(BM_ActivitiesLevelsRead)->Unit(benchmark::kMicrosecond);

} // namespace

// The cargo and event screens as the main scene builds them, for the work their timed routines do:
// the ships' and the summary's one-second redraw, the covers' countdown pass, an event screen tier
// switch, and the Intel markers' per-frame labels.

namespace {

// The screens read GameState, so profile, species, activities, events and weapons are all in place
// before the first builder runs.
struct ActivityScreensStage {
    Canvas* canvas = nullptr;
    RavenMainButton* summary = nullptr;

    ActivityScreensStage() {
        Application::Init();
        Screen::ResetToHeadless();
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        // The services and the sounds first: the activities subscribe and the buttons play as they
        // are made.
        BuildSceneServices();
        InterfaceSounds::Create();
        WeaponManager::Init();
        GameState::profile = std::make_shared<Grimward::Profile>();
        GameState::Species = std::make_shared<SpeciesDB>(GameState::profile);
        GameState::Activities = std::make_shared<LevelManager>(GameState::profile);
        Scheduler scheduler;
        GameState::CombatEvents = std::make_shared<CombatEventsManager>(scheduler);
        for (ItemType type : {ItemType::w_assault01, ItemType::w_pistol01, ItemType::w_sniper01,
                              ItemType::w_smg01, ItemType::w_shotgun02})
            WeaponManager::AddWeapon(type, 2);
        // Two ships are sent with very different times left, one minute and six hours, so the
        // redraws have both a short and a long countdown to show.
        auto& ships = GameState::Activities->raven->ravens;
        ships[0]->SendRaven(Item(ItemType::credits, 2160), TimeSpan::FromMinutes(1));
        ships[1]->SendRaven(Item(ItemType::crystals, 120), TimeSpan::FromHours(6));
        GameObject::Create("UIColors")->AddComponent<UIColors>();
        const Bench::ScreenCanvas made = Bench::MakeScreenCanvas();
        canvas = made.canvas;
        UI* ui = made.root->AddComponent<UI>();
        GameObject* screens = GameObject::Create("Screens", made.rt);
        screens->AddComponent<RectTransform>()->Stretch();
        BuildRavenScreen(screens->transform(), *ui);
        BuildAllEventsScreen(screens->transform(), *ui);
        BuildEventScreen(screens->transform(), *ui);
        BuildIntellOperationsScreen(screens->transform(), *ui);
        summary = BuildRavenMainButton(screens->transform());
        // Runs after the last builder, because the builders are handed this same UI object first.
        ui->Init();
    }
    // Navigation and the UI statics are reset first, so nothing static still refers to screens
    // that Shutdown takes down.
    ~ActivityScreensStage() {
        ScreenBase::ResetNavigation();
        UI::ResetStatics();
        // The managers leave the bus before the scene that holds it goes.
        GameState::CombatEvents.reset();
        GameState::Activities.reset();
        GameState::Species.reset();
        WeaponManager::ALL.clear();
        GameState::profile.reset();
        Application::Shutdown();
    }
    // The order is needed: the step may change texts and layout, the canvas update settles them,
    // and only then are batches built from the result. Nothing is submitted to a graphics device
    // here.
    void Frame() {
        Application::StepFrames(1);
        Canvas::ForceUpdateCanvases();
        CanvasBatcher::For(*canvas).Build(*canvas);
    }
};

// Redraw is called directly, so no iteration waits for a second to pass. One iteration covers
// every slot plus the summary button; layout and batching are left out because Frame runs only
// before the loop.
void BM_CargoSecondTick(benchmark::State& state) {
    ActivityScreensStage stage;
    auto& raven = *dynamic_cast<RavenScreen*>(UI::Raven.get());
    raven.Show();
    stage.Frame();
    for (auto _ : state) {
        for (const auto& slot : raven.slots) slot->Redraw();
        stage.summary->Redraw();
    }
}
BENCHMARK(BM_CargoSecondTick)->Unit(benchmark::kMicrosecond);

// One iteration is a pass over all covers, so divide the time by the "covers" counter to get the
// cost of one. The first frame after Show is kept out of the timing.
void BM_EventCoversSecondTick(benchmark::State& state) {
    ActivityScreensStage stage;
    auto& all = *dynamic_cast<AllEventsScreen*>(UI::AllEvents.get());
    all.Show();
    stage.Frame();
    for (auto _ : state)
        for (const auto& cover : all.covers()) benchmark::DoNotOptimize(cover->Redraw());
    state.counters["covers"] = double(all.covers().size());
}
BENCHMARK(BM_EventCoversSecondTick)->Unit(benchmark::kMicrosecond);

// Needs at least one active event, as front() is taken unchecked. The tier runs 1, 2, 0, 1, so
// each iteration turns on a different toggle from the one before, and the frame that follows is
// timed with it.
void BM_EventScreenTierSwitch(benchmark::State& state) {
    ActivityScreensStage stage;
    UI::Event->Show(GameState::CombatEvents->GetActiveEvents().front());
    stage.Frame();
    int tier = 0;
    for (auto _ : state) {
        tier = (tier + 1) % 3;
        UI::Event->tierToggles[size_t(tier)]->SetIsOn(true);
        stage.Frame();
    }
}
BENCHMARK(BM_EventScreenTierSwitch)->Unit(benchmark::kMicrosecond);

// Mission 0 is started before timing so that the map has an operation in progress. The figure is
// for a whole frame, step and batching included, not for the labels alone.
void BM_IntelMapFrame(benchmark::State& state) {
    ActivityScreensStage stage;
    UI::IntelOperations->Show();
    GameState::Activities->intel->missions[0]->StartMission();
    stage.Frame();
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_IntelMapFrame)->Unit(benchmark::kMicrosecond);

} // namespace
