// Map generators: which rooms a level gets, how they chain, and who stands in them.
#include "tests/combat/BattleMapFixture.h"

#include "game/combat/battle/CustomMapGenerator.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/MapGenerator.h"
#include "game/combat/battle/SpawnPointsArray.h"
#include "game/combat/battle/TimeLimitMapGenerator.h"
#include "game/combat/battle/ZVPath.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Grimward {
namespace {

// Builds maps from small Level descriptions and judges them by their room lists. Most tests ask
// Level::GetMap for the map, while others drive a generator directly. Rooms are read by position:
// start at the front, end at the back, fights between, so a one-fight map has its fight at index
// 1. RoomNames and EnemyCount reduce a map to plain values and tolerate null entries. The fixture
// supplies the room pool that one test thins out and the log in which fallbacks show up.
std::vector<std::string> RoomNames(const Map& map) {
    std::vector<std::string> names;
    for (const auto& room : map.rooms) names.push_back(room ? room->gameObject()->name : "");
    return names;
}

// Counts live references and not slots, so a null entry in the list adds nothing and the result
// can be lower than enemies.size().
int EnemyCount(const GrimwardRoom& room) {
    int n = 0;
    for (const auto& e : room.enemies) n += e ? 1 : 0;
    return n;
}

TEST_F(BattleMapTest, GeneratedMapIsStartFightingRoomsAndEndChainedOnAnchors) {
    Level level("L", 0, 1, RoomSpeciesList{{SpeciesDB::Zombie}, {SpeciesDB::Zombie}, {SpeciesDB::Zombie}});
    // At scale 1 the rounding gives back the species' own count, which is what the five per room
    // below relies on.
    level.speciesCountScale = 1;
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_NE(map, nullptr);
    const auto names = RoomNames(*map);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), "StartRoomElevator");
    EXPECT_EQ(names.back(), "EndRoomElevator");
    // Starts at 1 because each room is compared with the one before it. The anchor is asserted
    // before it is dereferenced, so a missing one ends the test with the room's name instead of a
    // crash.
    for (size_t i = 1; i < map->rooms.size(); ++i) {
        const auto& prev = map->rooms[i - 1];
        ASSERT_TRUE(prev->nextRoomAnchor) << names[i - 1];
        EXPECT_LT(Vector3::Distance(map->rooms[i]->transform()->position(), prev->nextRoomAnchor->position()),
                  1e-4f)
            << names[i];
    }
    // Only the first room is shown; it is fighting-ready, the others wait hidden.
    EXPECT_TRUE(map->rooms.front()->gameObject()->activeSelf());
    for (size_t i = 1; i < map->rooms.size(); ++i)
        EXPECT_FALSE(map->rooms[i]->gameObject()->activeSelf()) << i;
    // Leaves out the start and end rooms. Writing i + 1 < size() instead of i < size() - 1 keeps
    // the unsigned bound from wrapping when the list is empty.
    for (size_t i = 1; i + 1 < map->rooms.size(); ++i) EXPECT_EQ(EnemyCount(*map->rooms[i]), 5) << names[i];
    // The hero starts on the start room's first waypoint, on the ground.
    const Vector3 start = map->GetHeroStartPosition();
    // Height has its own check. Together with the distance check below it also means that the
    // waypoint itself lies on the ground.
    EXPECT_NEAR(start.y, 0, 1e-4f);
    EXPECT_LT(Vector3::Distance(start, map->rooms.front()->waypoints.front()->position()), 1e-3f);
}

// One species entry gives start, one fight and end. An unknown name still yields a full map of
// three rooms; because the substitute is random, the test checks the log line and not which room
// was picked.
TEST_F(BattleMapTest, NamedStartAndEndRoomsAreUsedAndUnknownNamesFallBack) {
    Level level("L", 0, 1, RoomSpeciesList{{SpeciesDB::Zombie}});
    level.startRoom = "StartRoomHive";
    level.endRoom = "NoSuchRoom";
    Map* map = level.GetMap(nullptr, nullptr);
    const auto names = RoomNames(*map);
    // Asserted first because front() on an empty vector is undefined.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.front(), "StartRoomHive");
    EXPECT_TRUE(log().Contains("cant find object: NoSuchRoom returning random object from array."));
}

TEST_F(BattleMapTest, SpawnCountIsScaledRoundedHalfToEvenAndAtLeastOne) {
    struct Case {
        int count;
        float scale;
        int expected;
    };
    // 5 x 0.5 and 1 x 2.5 are both 2.5 and go down to 2, while 3 x 1.5 is 4.5 and goes to 4;
    // rounding halves up would give 3, 3 and 5. 5 x 0.1 is about 0.5 and ends at 1 whichever way
    // it rounds, and a scale of 0 is lifted to 1 as well.
    const Case cases[] = {{5, 0.5f, 2}, {5, 0.1f, 1}, {5, 0, 1}, {3, 1.5f, 4}, {5, 1, 5}, {1, 2.5f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(MapGenerator::ScaledCount(c.count, c.scale), c.expected) << c.count << " x " << c.scale;
}

TEST_F(BattleMapTest, RoomTypeOfTheFirstSpeciesPicksTheRoom) {
    struct Case {
        std::shared_ptr<Species> species;
        RoomType type;
    };
    const Case cases[] = {{SpeciesDB::Dog, RoomType::Small},
                          {SpeciesDB::Minigunner, RoomType::Long},
                          {SpeciesDB::Rhino, RoomType::Arena}};
    for (const Case& c : cases) {
        // Zombie stands second in each list, so a generator that looked at the last species would
        // pick the same type of room for all three cases and fail.
        Level level("L", 0, 1, RoomSpeciesList{{c.species, SpeciesDB::Zombie}});
        Map* map = level.GetMap(nullptr, nullptr);
        ASSERT_EQ(map->rooms.size(), 3u);
        EXPECT_EQ(map->rooms[1]->roomType, c.type) << c.species->name;
        // Each case builds a whole map. It is disposed of and a frame is stepped so that its rooms
        // do not pile up under the next one.
        map->Dispose();
        StepFrames(1);
    }
}

TEST_F(BattleMapTest, MissingRoomTypeIsLoggedAndAnyRegularRoomServes) {
    // remove_if moves the prefabs to keep to the front and erase cuts off the rest. This has to
    // happen before GetMap, which picks from the pool; Minigunner is the species that asks for a
    // Long room.
    pool->rooms.erase(std::remove_if(pool->rooms.begin(), pool->rooms.end(),
                                     [&](const auto& p) { return pool->RoomTypeOf(p) == RoomType::Long; }),
                      pool->rooms.end());
    Level level("L", 0, 1, RoomSpeciesList{{SpeciesDB::Minigunner}});
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_EQ(map->rooms.size(), 3u);
    EXPECT_TRUE(log().Contains("cant find room of type Long"));
}

TEST_F(BattleMapTest, SpawnPointsLimitTheEnemiesToTheFirstSpecies) {
    GameObject* go = GameObject::Create("Room");
    auto* room = go->AddComponent<GrimwardRoom>();
    auto* spots = go->AddComponent<SpawnPointsArray>();
    // Three spots for five species entries. The first three entries are Zombie, Zombie, Dog, hence
    // exactly one dog below; taking the last three would give three.
    for (int i = 0; i < 3; ++i) {
        GameObject* spot = GameObject::Create("Spot", go->transform());
        spot->transform()->SetPosition(Vector3(float(i), 0, 5));
        spots->spawnPoints.push_back(spot->transform());
    }
    const SpeciesRoom species{SpeciesDB::Zombie, SpeciesDB::Zombie, SpeciesDB::Dog, SpeciesDB::Dog,
                              SpeciesDB::Dog};
    EXPECT_EQ(MapGeneratorBase::SpawnEnemies(room, species), 3);
    ASSERT_EQ(room->enemies.size(), 3u);
    int dogs = 0;
    for (const auto& e : room->enemies) {
        // The spawned object carries its prefab's name, which is how the species is told apart
        // here.
        dogs += e->gameObject()->name == SpeciesDB::Dog->prefabName ? 1 : 0;
        EXPECT_EQ(e->transform()->parent(), go->transform());
        // A whole-degree heading about the vertical axis only.
        const Vector3 euler = e->transform()->eulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3f);
        // Compares the heading with its own nearest whole number: 37.001 passes, 37.5 misses by
        // half a degree. The tolerance absorbs the loss from reading angles back out of a
        // rotation.
        EXPECT_NEAR(euler.y, std::round(euler.y), 1e-2f);
    }
    EXPECT_EQ(dogs, 1);
    // A room with no spawn-point provider places nothing.
    auto* bare = GameObject::Create("Bare")->AddComponent<GrimwardRoom>();
    EXPECT_EQ(MapGeneratorBase::SpawnEnemies(bare, species), 0);
    EXPECT_TRUE(bare->enemies.empty());
}

TEST_F(BattleMapTest, StoryMapHasStartFightAndEndWithFiveZombies) {
    Level level("CA1L1", 0, 1.1f, RoomSpeciesList{{SpeciesDB::Zombie}});
    level.customLevel = "Level1combatTutor";
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->rooms.size(), 3u);
    int zombies = 0;
    // The total over the whole map and the middle room's own count are both five, so the start and
    // end rooms must be empty.
    for (const auto& room : map->rooms) zombies += EnemyCount(*room);
    EXPECT_EQ(zombies, 5);
    EXPECT_EQ(EnemyCount(*map->rooms[1]), 5);
    EXPECT_TRUE(map->rooms.front()->gameObject()->activeSelf());
}

// Six rooms, two entries: the first room with spawn points takes entry 1, every later one entry 2;
// rooms without spawn points use nothing up.
TEST_F(BattleMapTest, CustomMapConsumesEntriesOnlyInRoomsThatGetEnemies) {
    GameObject* go = GameObject::Create("Custom");
    auto* map = go->AddComponent<Map>();
    for (int i = 0; i < 6; ++i) {
        GameObject* roomGo = GameObject::Create("Room" + std::to_string(i), go->transform());
        auto* room = roomGo->AddComponent<GrimwardRoom>();
        // Rooms 0 and 3 get no spawn points. One stands before the first entry is used and one
        // between uses of the second, so a generator that indexed entries by room number would go
        // wrong.
        if (i != 0 && i != 3) {
            auto* spots = roomGo->AddComponent<SpawnPointsArray>();
            // Six spots must be no fewer than either species' spawn count, since spots cap the
            // number placed and the expected values are the uncapped counts.
            for (int k = 0; k < 6; ++k) {
                GameObject* spot = GameObject::Create("Spot", roomGo->transform());
                spots->spawnPoints.push_back(spot->transform());
            }
        }
        map->rooms.push_back(room);
    }
    Level level("L", 0, 1, RoomSpeciesList{{SpeciesDB::Dog}, {SpeciesDB::Minigunner}});
    CustomMapGenerator().SpawnEnemies(map, level);
    // The counts come from SpeciesDB, so rebalancing a species does not break the test as long as
    // the spots suffice.
    const int expected[] = {
        0, SpeciesDB::Dog->spawnRules.count,        SpeciesDB::Minigunner->spawnRules.count,
        0, SpeciesDB::Minigunner->spawnRules.count, SpeciesDB::Minigunner->spawnRules.count};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(EnemyCount(*map->rooms[i]), expected[i]) << i;
}

} // namespace
} // namespace Grimward

#include "game/combat/battle/OnTheFlyMapGenerator.h"
#include "game/combat/battle/SimpleMapGenerator.h"

namespace Grimward {
namespace {

TEST_F(BattleMapTest, SimpleChainAlternatesSpecialAndMixedRooms) {
    // The species list is empty on purpose: here the length comes from roomCount. Three fighting
    // rooms with a special room between neighbours make 1 + 3 + 2 + 1 = 7.
    Level level("L", 0, 1, RoomSpeciesList{});
    level.roomCount = 3;
    SimpleMapGenerator generator;
    Map* map = generator.GenerateMap(level, nullptr, nullptr);
    // Start, zombie room, special, mixed room, special, mixed room, end.
    const auto names = RoomNames(*map);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[0], "StartRoomElevator");
    EXPECT_EQ(names[2], "RoomSpecialLoot");
    EXPECT_EQ(names.back(), "EndRoomHangar");
    EXPECT_EQ(EnemyCount(*map->rooms[1]), 1);
    EXPECT_EQ(EnemyCount(*map->rooms[3]), 2);
}

TEST_F(BattleMapTest, OnTheFlyMapGrowsOneRoomPerCompletedRoomUpToTheEnd) {
    Level level("L", 0, 1, RoomSpeciesList{{SpeciesDB::Zombie}, {SpeciesDB::Zombie}});
    // The map keeps growing after GenerateMap has returned, so the generator is held until the end
    // of the test.
    auto generator = std::make_shared<OnTheFlyShortMapGenerator>();
    Map* map = generator->GenerateMap(level, nullptr, nullptr);
    ASSERT_EQ(map->rooms.size(), 1u);
    // back() is looked up anew on each pass because completing a room appends another. Start,
    // first, second: three completions turn one room into four.
    for (int i = 0; i < 3; ++i) map->rooms.back()->OnRoomComplete();
    const auto names = RoomNames(*map);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names.back(), "EndRoomHangar");
    // Two to three enemies in the first normal room, three to four in the second.
    EXPECT_GE(EnemyCount(*map->rooms[1]), 2);
    // The count may vary between runs, so bounds are checked instead of a number; three is valid
    // in both rooms.
    EXPECT_LE(EnemyCount(*map->rooms[1]), 3);
    EXPECT_GE(EnemyCount(*map->rooms[2]), 3);
    EXPECT_LE(EnemyCount(*map->rooms[2]), 4);
    EXPECT_TRUE(map->rooms.back()->gameObject()->activeSelf());
    map->rooms.back()->OnRoomComplete(); // the end room grows nothing
    EXPECT_EQ(map->rooms.size(), 4u);
}

} // namespace
} // namespace Grimward
