// What the arsenal must afford: the catalogue at start-up, the stat pipeline that every upgrade and
// preview runs, the "weapons" section of a large collection, and crate rolls.
#include <benchmark/benchmark.h>

#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

using namespace Grimward;

namespace {

// A registry with the shipped catalogue and `count` weapons spread over every model, levelled and
// ranked, the first of them with six fitted mods.
struct Arsenal {
    // The profile and the mod factory come before WeaponManager::Init and the weapons. A count of
    // 0 gives the catalogue alone.
    explicit Arsenal(int count) {
        Application::Init();
        GameState::profile = std::make_shared<Profile>();
        GameState::Mods = std::make_shared<ModFactory>();
        WeaponManager::Init();
        for (int i = 0; i < count; ++i) {
            // The index wraps round the catalogue, so a count above the number of models repeats
            // them. The catalogue must not be empty when count is above 0, or the remainder
            // divides by zero.
            const auto& row =
                WeaponManager::weaponDB[static_cast<size_t>(i) % WeaponManager::weaponDB.size()];
            auto weapon = WeaponManager::AddWeapon(row->shardType, 1 + i % 10);
            // Steps of 7 spread the levels over 1 to 240 without a repeat in the first 240
            // weapons: i = 1 gives 8, i = 34 gives 239, i = 35 wraps to 6.
            weapon->level.ForceSetLevel(1 + (i * 7) % 240);
            for (const auto& part : weapon->weaponParts) part->levelCounter.ForceSetLevel(i % 11);
        }
        // front() below needs a weapon, so an empty registry ends the set-up without mods.
        if (WeaponManager::ALL.empty()) return;
        for (ModShape shape : {ModShape::Square, ModShape::Diamond, ModShape::Circle, ModShape::Arrow,
                               ModShape::Triangle, ModShape::Cross}) {
            auto mod = GameState::Mods->GenerateMod();
            // Overwrites the generated shape so the six mods have six different shapes, whatever
            // was rolled.
            mod->shape = shape;
            GameState::profile->modInventory->Add(mod);
            WeaponManager::ALL.front()->EquipMod(mod);
        }
    }
    ~Arsenal() {
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        GameState::Mods.reset();
        GameState::profile.reset();
        Application::Shutdown();
    }
    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so it spans Init through Shutdown.
    LogCapture quiet;
};

// Calls the loader directly and drops the result, so the registry filled by the fixture stays as
// it was.
void CatalogueLoad(benchmark::State& state) {
    Arsenal arsenal(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
}
BENCHMARK(CatalogueLoad)->Unit(benchmark::kMicrosecond);

// The weapon has level 1, part ranks 0 and six mods. Each iteration computes both current and
// next-level stats, so the figure is their sum.
void StatPipelineWithMods(benchmark::State& state) {
    Arsenal arsenal(1);
    const auto& weapon = WeaponManager::ALL.front();
    for (auto _ : state) {
        benchmark::DoNotOptimize(weapon->GetStats());
        benchmark::DoNotOptimize(weapon->GetNextLevelStats());
    }
}
BENCHMARK(StatPipelineWithMods)->Unit(benchmark::kNanosecond);

void WeaponsSectionWrite(benchmark::State& state) {
    Arsenal arsenal(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(WeaponManager::GetWeaponsJSON().ToString(1));
    state.SetLabel(std::to_string(state.range(0)) + " weapons");
}
BENCHMARK(WeaponsSectionWrite)->Arg(100)->Unit(benchmark::kMicrosecond);

// Parsing is part of the measured time. Each load runs on a registry that already holds the
// weapons.
void WeaponsSectionRestore(benchmark::State& state) {
    Arsenal arsenal(static_cast<int>(state.range(0)));
    const std::string text = WeaponManager::GetWeaponsJSON().ToString(1);
    for (auto _ : state) WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(text));
    state.SetLabel(std::to_string(state.range(0)) + " weapons");
}
BENCHMARK(WeaponsSectionRestore)->Arg(100)->Unit(benchmark::kMicrosecond);

// The crate is looked up once, so only opening it is timed.
void CrateRoll(benchmark::State& state) {
    Arsenal arsenal(100);
    LootboxManager crates;
    const auto store = crates.GetLootbox(LootboxType::Store3);
    for (auto _ : state) benchmark::DoNotOptimize(store->OpenLootbox(0));
}
BENCHMARK(CrateRoll)->Unit(benchmark::kMicrosecond);

} // namespace
