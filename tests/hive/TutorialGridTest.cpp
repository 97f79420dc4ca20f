/*
 * Drives the hive grid constructors directly, with no screen: each test calls CreateGrid,
 * completes hexes through OnHexCompleted and reads back positions, states and missions. The two
 * tutorial grids start with one room and gain hexes as rooms are completed, while the ladder grid
 * has its rows and final room right after CreateGrid and completion then changes their states.
 * GetHex finds hexes by coordinate, so the literal coordinates below describe the expected layout.
 * Handlers on onHexCreated are added after CreateGrid and so see growth only.
 */
#include "game/arsenal/RewardContainer.h"
#include "game/hive/BasicHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TutorialBasicGridConstructor.h"
#include "game/hive/TutorialRoomsGridConstructor.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

#include "tests/hive/HiveTestEnv.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

class TutorialGridTest : public HiveTest {};

// A failed ASSERT returns from this helper only, so the calling test carries on. The asserts come
// before the dereferences and the [0] indexing that depend on them.
void ExpectPresetMission(const std::shared_ptr<Level>& level, const std::shared_ptr<Species>& species,
                         const std::string& name, const std::string& endRoom) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->uid, "TheHiveLevel0");
    EXPECT_EQ(level->name, name);
    EXPECT_EQ(level->endRoom, endRoom);
    EXPECT_EQ(level->startRoom, "StartRoomHive");
    ASSERT_EQ(level->roomSpecies.size(), 1u);
    ASSERT_EQ(level->roomSpecies[0].size(), 1u);
    EXPECT_EQ(level->roomSpecies[0][0], species);
    EXPECT_FLOAT_EQ(level->requiredPlayerDamage, 0.1f);
    EXPECT_FLOAT_EQ(level->enemyDamageScale, -1.0f);
    EXPECT_FLOAT_EQ(level->speciesCountScale, 1.0f);
    EXPECT_FLOAT_EQ(level->requiredDPS, 20.0f);
    EXPECT_TRUE(level->invincibleHero);
    ASSERT_NE(level->reward, nullptr);
    EXPECT_EQ(level->reward->GetObjectJSON()["rewards"].Count(), 2);
}

TEST_F(TutorialGridTest, BasicTutorialIsTwoRooms) {
    TutorialBasicGridConstructor grid("CA1L3", "Campaign // Act 1 Level 3", 1, 20.0f);
    grid.CreateGrid();
    ASSERT_EQ(grid.hexGrid().Count(), 1u);
    const auto first = grid.GetHex({0, 0});
    EXPECT_EQ(first->state, HiveHexState::Available);
    ExpectPresetMission(first->level, SpeciesDB::Zombie, "The Hive // Room 0", "EndRoomHive");

    // The grid grows from one hex to two here, yet the counter stays at 0: this constructor adds
    // its boss room without raising onHexCreated.
    int created = 0;
    grid.onHexCreated.Add([&](std::shared_ptr<HiveHex>) { ++created; });
    grid.OnHexCompleted(first);
    ASSERT_EQ(grid.hexGrid().Count(), 2u);
    EXPECT_EQ(created, 0);
    const auto boss = grid.GetHex({1, 1});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, HiveHexType::Boss);
    EXPECT_EQ(boss->state, HiveHexState::Available);
    EXPECT_EQ(boss->tier, 2);
    EXPECT_TRUE(boss->finalHex);
    ExpectPresetMission(boss->level, SpeciesDB::Dog, "The Hive // Final Room", "EndRoomHiveFinal");
    EXPECT_FALSE(grid.completed);
    // Completing the final hex sets completed and adds no further room.
    grid.OnHexCompleted(boss);
    EXPECT_TRUE(grid.completed);
    EXPECT_EQ(grid.hexGrid().Count(), 2u);
}

TEST_F(TutorialGridTest, RoomsTutorialBranchesAndJoins) {
    TutorialRoomsGridConstructor grid("CA1L4", "Campaign // Act 1 Level 4", 1, 20.0f);
    grid.CreateGrid();
    const auto first = grid.GetHex({0, 0});
    ExpectPresetMission(first->level, SpeciesDB::Dog, "The Hive // Room 0", "EndRoomHive");

    std::vector<HexCoord> created;
    grid.onHexCreated.Add([&](std::shared_ptr<HiveHex> hex) { created.push_back(hex->position); });
    grid.OnHexCompleted(first);
    ASSERT_EQ(grid.hexGrid().Count(), 3u);
    const auto armory = grid.GetHex({-1, 1});
    const auto loot = grid.GetHex({1, 1});
    ASSERT_TRUE(armory && loot);
    // Storage order is checked besides the coordinates: the armory sits at index 1.
    EXPECT_EQ(grid.hexGrid().grid[1], armory);
    EXPECT_EQ(armory->type, HiveHexType::Armory);
    EXPECT_EQ(loot->type, HiveHexType::Loot);
    EXPECT_EQ(armory->tier, 2);
    EXPECT_EQ(armory->state, HiveHexState::Available);
    EXPECT_EQ(loot->state, HiveHexState::Available);
    // Two rooms were added but only the one at (1, 1) was announced, so a listener cannot count on
    // one event per new hex.
    EXPECT_EQ(created, std::vector<HexCoord>{HexCoord(1, 1)});

    // Either branch is enough to bring up the boss; the armory is still open at this point.
    grid.OnHexCompleted(loot);
    const auto boss = grid.GetHex({0, 2});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, HiveHexType::Boss);
    EXPECT_EQ(boss->tier, 3);
    EXPECT_TRUE(boss->finalHex);
    ExpectPresetMission(boss->level, SpeciesDB::Zombie, "The Hive // Final Room", "EndRoomHiveFinal");
    EXPECT_EQ(created.back(), HexCoord(0, 2));
    // Reachable from both rooms below it.
    EXPECT_EQ(armory->position.UpperRightNeighbor(), boss->position);
    // Neighbours a row up differ by one in both values: (1, 1) goes to (0, 2) on the upper left
    // and (-1, 1) goes to (0, 2) on the upper right.
    EXPECT_EQ(loot->position.UpperLeftNeighbor(), boss->position);

    // The second branch finds the boss already placed, so the total stays at 1 + 2 + 1 = 4 instead
    // of gaining a duplicate.
    grid.OnHexCompleted(armory);
    EXPECT_EQ(grid.hexGrid().Count(), 4u);
    EXPECT_FALSE(grid.completed);
    grid.OnHexCompleted(boss);
    EXPECT_TRUE(grid.completed);
}

TEST_F(TutorialGridTest, LadderRowsAndFinalRoom) {
    struct Case {
        int length;
        // Number of ordinary rows, numbered from 0, so the final room lies in the row with this
        // number.
        int rows;
        HexCoord final;
    };
    const Case cases[] = {
        {6, 7, {1, 7}},
        {2, 3, {1, 3}},
        // Odd lengths end with a two-room row; the final room sits directly above it.
        {5, 5, {1, 5}},
        {1, 1, {1, 1}},
    };
    for (const auto& c : cases) {
        BasicHiveGridConstructor grid("B", "Ladder", c.length, 10.0f);
        grid.CreateGrid();
        int finals = 0;
        for (const auto& hex : grid) {
            EXPECT_EQ(hex->type, HiveHexType::Enemy);
            EXPECT_EQ(hex->tier, 1);
            if (hex->finalHex) {
                ++finals;
                EXPECT_EQ(hex->position, c.final) << c.length;
                EXPECT_EQ(hex->state, HiveHexState::Locked);
            } else {
                // q is the row, the second value in a HexCoord literal: {1, 7} has q 7, just past
                // rows 0 to 6.
                EXPECT_LT(hex->position.q, c.rows) << c.length;
                EXPECT_EQ(hex->state, hex->position.q == 0 ? HiveHexState::Available : HiveHexState::Locked);
            }
        }
        EXPECT_EQ(finals, 1);
        // Rows alternate between two and three rooms. Length 6 gives 2 + 5 * 3 + 1 = 18; for
        // length 5 the integer division yields 2, so 2 + 5 * 2 + 1 = 13.
        EXPECT_EQ(static_cast<int>(grid.hexGrid().Count()), 2 + 5 * ((c.length) / 2) + 1) << c.length;
        // One room below is enough to make the final room reachable, since GetHex gives a null
        // pointer for an empty position.
        EXPECT_TRUE(grid.GetHex(c.final.LowerLeftNeighbor()) || grid.GetHex(c.final.LowerRightNeighbor()));
    }
}

TEST_F(TutorialGridTest, LadderOpensUpAndSkipsSideways) {
    BasicHiveGridConstructor grid("B", "Ladder", 6, 10.0f);
    grid.CreateGrid();
    // Choosing a room closes its row: {2, 0} is skipped, the two rooms above {0, 0} open, and {3,
    // 1}, which touches only {2, 0}, stays locked.
    grid.OnHexCompleted(grid.GetHex({0, 0}));
    EXPECT_EQ(grid.GetHex({2, 0})->state, HiveHexState::Skipped);
    EXPECT_EQ(grid.GetHex({-1, 1})->state, HiveHexState::Available);
    EXPECT_EQ(grid.GetHex({1, 1})->state, HiveHexState::Available);
    EXPECT_EQ(grid.GetHex({3, 1})->state, HiveHexState::Locked);
    // Skipping covers the whole row whatever its state was: {1, 1} was available and {3, 1} still
    // locked, and both end as skipped.
    grid.OnHexCompleted(grid.GetHex({-1, 1}));
    EXPECT_EQ(grid.GetHex({1, 1})->state, HiveHexState::Skipped);
    EXPECT_EQ(grid.GetHex({3, 1})->state, HiveHexState::Skipped);
    EXPECT_EQ(grid.GetHex({0, 2})->state, HiveHexState::Available);
}

} // namespace
} // namespace Grimward
