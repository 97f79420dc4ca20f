// The save section "levels" with every timed activity mid-day: a Tower floor and a Vivadovi gate
// half played, three challenges and a Base Virav day a few lines up.
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameState.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveHex.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/LevelManager.h"
#include "game/missions/SpeciesDB.h"

#include <benchmark/benchmark.h>

using namespace Grimward;

namespace {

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

struct MidDay {
    MidDay() {
        WeaponManager::Init();
        GameState::profile = std::make_shared<Grimward::Profile>();
        GameState::Species = std::make_shared<SpeciesDB>(GameState::profile);
        hub = std::make_shared<LevelManager>(GameState::profile);
        hub->campaign->actIndex = 3;
        hub->campaign->levelIndex = 12;
        for (int progress : {4, 6, 8, 200}) EventManager::TriggerEventGameProgressUpdated(progress);
        std::vector<std::shared_ptr<Weapon>> carried(5);
        carried[0] = WeaponManager::AddWeapon(ItemType::w_assault01);
        carried[1] = WeaponManager::AddWeapon(ItemType::w_pistol01);
        carried[2] = WeaponManager::AddWeapon(ItemType::w_smg01);
        hub->tower->tier = 37;
        hub->tower->StartMission();
        PlayHalf(*hub->tower->grid, carried);
        for (int i = 0; i < 4; ++i) hub->vivadovi->grid->onGridCompleted();
        PlayHalf(*hub->vivadovi->grid, carried);
        hub->vivadovi->usedWeapons = {carried[0], carried[2]};
        auto& base = *hub->baseVirav;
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
    ~MidDay() {
        hub.reset();
        WeaponManager::ALL.clear();
        GameState::Species.reset();
        GameState::profile.reset();
    }
    std::shared_ptr<LevelManager> hub;
};

void BM_ActivitiesLevelsWrite(benchmark::State& state) {
    MidDay day;
    for (auto _ : state) benchmark::DoNotOptimize(day.hub->GetObjectJSON().ToString(1));
    state.counters["bytes"] = double(day.hub->GetObjectJSON().ToString(1).size());
}
BENCHMARK(BM_ActivitiesLevelsWrite)->Unit(benchmark::kMicrosecond);

void BM_ActivitiesLevelsRead(benchmark::State& state) {
    MidDay day;
    const std::string text = day.hub->GetObjectJSON().ToString(1);
    for (auto _ : state) day.hub->LoadObjectFromJSON(JSONNode::Parse(text));
}
BENCHMARK(BM_ActivitiesLevelsRead)->Unit(benchmark::kMicrosecond);

} // namespace
