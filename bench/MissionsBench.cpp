#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/SpeciesDB.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include "game/app/Scenes.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

// A mid-game hub: act 5 with a growing run in progress.
struct MidGame {
    MidGame() {
        // The services first: the campaign listens for progress and starts timers as it is made.
        Application::Init();
        BuildSceneServices();
        WeaponManager::Init();
        GameState::profile = std::make_shared<Grimward::Profile>();
        GameState::Species = std::make_shared<SpeciesDB>(GameState::profile);
        hub = std::make_shared<LevelManager>(GameState::profile);
        hub->campaign->actIndex = 5;
        hub->campaign->levelIndex = 17;
        hub->campaign->StartMission();
    }
    ~MidGame() {
        hub.reset();
        GameState::Species.reset();
        GameState::profile.reset();
        Application::Shutdown();
    }
    std::shared_ptr<LevelManager> hub;
};

void BM_LevelsSectionWrite(benchmark::State& state) {
    MidGame game;
    for (auto _ : state) benchmark::DoNotOptimize(game.hub->GetObjectJSON().ToString(1));
}
BENCHMARK(BM_LevelsSectionWrite);

void BM_LevelsSectionRead(benchmark::State& state) {
    MidGame game;
    const std::string text = game.hub->GetObjectJSON().ToString(1);
    for (auto _ : state) game.hub->LoadObjectFromJSON(JSONNode::Parse(text));
}
BENCHMARK(BM_LevelsSectionRead);

// Every room builder draws species; a campaign level rebuild is one draw and one reward table.
void BM_CampaignUpdateLevel(benchmark::State& state) {
    MidGame game;
    for (auto _ : state) game.hub->campaign->UpdateLevel();
}
BENCHMARK(BM_CampaignUpdateLevel);

void BM_CombatEventsSectionRoundTrip(benchmark::State& state) {
    MidGame game;
    const Scheduler scheduler;
    CombatEventsManager events(scheduler);
    for (auto _ : state) events.LoadObjectFromJSON(JSONNode::Parse(events.GetObjectJSON().ToString(1)));
}
BENCHMARK(BM_CombatEventsSectionRoundTrip);

} // namespace
