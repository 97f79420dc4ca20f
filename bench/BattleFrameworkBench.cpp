// What a room entry and a map build cost: the director's fit of a room and the path's distance grid.
#include "game/arsenal/WeaponManager.h"
#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/ZVPath.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Grimward;

namespace {

// A mixed room of ten: walkers at increasing distances and gunners at the back.
std::vector<DamageDirector::EnemyModel> TenEnemies() {
    std::vector<DamageDirector::EnemyModel> room;
    for (int i = 0; i < 10; ++i) {
        const bool melee = i % 3 != 2;
        room.push_back({40.0f + 10 * float(i % 4), melee ? 6.0f : 9.0f, melee, melee ? 1.5f : 0, 2.5f,
                        6.0f + 1.5f * float(i)});
    }
    return room;
}

// The loadout of an early campaign run: an assault rifle first.
WeaponSet RifleLoadout() {
    WeaponManager::Init();
    WeaponSet set;
    set.weaponSet[0] = WeaponManager::AddWeapon(ItemType::w_assault01);
    set.weaponSet[1] = WeaponManager::AddWeapon(ItemType::w_pistol01);
    return set;
}

void BM_DirectorRoomFit(benchmark::State& state) {
    const DamageDirector director(nullptr, nullptr, RifleLoadout(), 60, 0.3f, nullptr);
    const auto room = TenEnemies();
    for (auto _ : state) benchmark::DoNotOptimize(director.FitHealthScale(room));
    state.counters["scale"] = director.FitHealthScale(room);
}
BENCHMARK(BM_DirectorRoomFit)->Unit(benchmark::kMicrosecond);

// The waypoints of a ten-room map: rooms of 14 to 40 units with a waypoint every 4 units, and a
// sideways jog at every third room.
std::vector<Vector3> TenRoomPath() {
    std::vector<Vector3> points;
    float z = 0, x = 0;
    const float lengths[] = {20, 24, 22, 15, 40, 24, 22, 15, 24, 20};
    for (int r = 0; r < 10; ++r) {
        if (r % 3 == 2) x += 6;
        for (float d = 1; d < lengths[r]; d += 4) points.push_back({x, 0, z + d});
        z += lengths[r];
    }
    return points;
}

void BM_DistanceGridBuild(benchmark::State& state) {
    const auto points = TenRoomPath();
    for (auto _ : state) {
        ZVPath path(points);
        benchmark::DoNotOptimize(path.GridValue({0, 0, 50}));
    }
}
BENCHMARK(BM_DistanceGridBuild)->Unit(benchmark::kMillisecond);

void BM_PathPointLookup(benchmark::State& state) {
    const ZVPath path(TenRoomPath());
    float z = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPathPoint({0.5f, 0, z}, 6));
        z = z > 200 ? 0 : z + 0.7f;
    }
}
BENCHMARK(BM_PathPointLookup);

} // namespace
