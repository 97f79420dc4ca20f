/*
 * Drives the growing hive map through short runs and checks which rooms appear, when the boss
 * comes and when the run counts as completed. CreateGrid has to come first, because it places the
 * start room at (0, 0); after that an OnHexCompleted call can add rooms around the completed one.
 * The tests make that call directly, with no battle in between, and read the new rooms back by
 * tier. Growth is random, so the tests on room counts repeat over many seeds and print the seed in
 * many of their checks.
 */
#include "game/hive/DynamicHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"

#include "tests/hive/HiveTestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Grimward {
namespace {

using Grid = DynamicHiveGridConstructor;

// The result is a separate list, so a caller may complete rooms while looping over it even though
// the grid grows meanwhile. Tests also read its first entry as the first room created in that
// tier, which relies on the grid iterating in insertion order.
std::vector<std::shared_ptr<HiveHex>> HexesOfTier(const TheHiveGrid& grid, int tier) {
    std::vector<std::shared_ptr<HiveHex>> result;
    for (const auto& hex : grid)
        if (hex->tier == tier) result.push_back(hex);
    return result;
}

// Counts across all tiers, so a second boss shows up wherever it was placed.
int FinalCount(const TheHiveGrid& grid) {
    int count = 0;
    for (const auto& hex : grid) count += hex->finalHex ? 1 : 0;
    return count;
}

class GrowingGridTest : public HiveTest {};

TEST_F(GrowingGridTest, StartsWithOneAvailableRoom) {
    Grid grid("E1", "Event // Tier 1", 1, 120);
    grid.CreateGrid();
    ASSERT_EQ(grid.hexGrid().Count(), 1u);
    const auto start = grid.GetHex({0, 0});
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->type, HiveHexType::Enemy);
    EXPECT_EQ(start->state, HiveHexState::Available);
    EXPECT_EQ(start->tier, 1);
    EXPECT_FALSE(grid.finalRoomCreated());
}

TEST_F(GrowingGridTest, LengthOneGrowsTheBossFirst) {
    for (int seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        Grid grid("E1", "Event", 1, 120);
        grid.CreateGrid();
        grid.OnHexCompleted(grid.GetHex({0, 0}));
        const auto created = HexesOfTier(grid, 2);
        // The number of new rooms depends on the seed; the lower bound also guards the created[0]
        // reads below.
        ASSERT_GE(created.size(), 2u) << seed;
        ASSERT_LE(created.size(), 3u) << seed;
        // The first room of the completion is the Boss; the others keep random types.
        EXPECT_TRUE(created[0]->finalHex) << seed;
        EXPECT_EQ(created[0]->type, HiveHexType::Boss) << seed;
        EXPECT_EQ(FinalCount(grid), 1) << seed;
        std::set<std::pair<int, int>> around;
        for (int d = 0; d < 6; ++d) {
            const HexCoord n = HexCoord(0, 0).Neighbor(d);
            around.insert({n.r, n.q});
        }
        for (const auto& hex : created) {
            EXPECT_EQ(hex->state, HiveHexState::Available);
            EXPECT_TRUE(around.count({hex->position.r, hex->position.q})) << seed;
        }
        EXPECT_FALSE(grid.completed);
        // Completing the final room is what ends the run; the other new rooms are still open at
        // this point.
        grid.OnHexCompleted(created[0]);
        EXPECT_TRUE(grid.completed) << seed;
    }
}

// With length 3 the boss arrives on the second completion, as a tier 3 room: the start room (tier
// 1) grows tier 2 without a boss, and a tier 2 room then grows tier 3 with it.
TEST_F(GrowingGridTest, LongerRunsPlaceTheBossAtTheLength) {
    for (int seed = 1; seed <= 40; ++seed) {
        Seed(seed);
        Grid grid("CA2L1", "Campaign", 3, 55);
        grid.CreateGrid();
        grid.OnHexCompleted(grid.GetHex({0, 0}));
        const auto second = HexesOfTier(grid, 2);
        ASSERT_GE(second.size(), 2u);
        ASSERT_LE(second.size(), 3u);
        EXPECT_EQ(FinalCount(grid), 0) << seed;

        const size_t before = grid.hexGrid().Count();
        grid.OnHexCompleted(second.back());
        const auto third = HexesOfTier(grid, 3);
        ASSERT_GE(third.size(), 1u) << seed;
        ASSERT_LE(third.size(), 2u) << seed;
        // Everything the completion added is in tier 3, so new rooms sit one tier above the room
        // they grew from.
        EXPECT_EQ(grid.hexGrid().Count(), before + third.size());
        EXPECT_TRUE(third[0]->finalHex) << seed;
        EXPECT_EQ(third[0]->type, HiveHexType::Boss);
        for (size_t i = 1; i < third.size(); ++i) EXPECT_FALSE(third[i]->finalHex);

        // Later completions never add a second final room.
        for (const auto& hex : second)
            if (hex->state == HiveHexState::Available) grid.OnHexCompleted(hex);
        // The loop above skips the room already completed and finishes its siblings. The run stays
        // open because the boss room itself has not been completed.
        EXPECT_EQ(FinalCount(grid), 1) << seed;
        EXPECT_FALSE(grid.completed);
    }
}

TEST_F(GrowingGridTest, TypesFollowTheWeights) {
    Seed(7);
    std::map<HiveHexType, int> counts;
    const int draws = 20000;
    // With 20000 draws the tolerance of 0.02 allows 400 rooms either way (10000 expected for
    // Enemy) and 0.015 allows 300 (2500 expected for Loot), several standard deviations in each
    // case.
    for (int i = 0; i < draws; ++i) ++counts[Grid::RandomType()];
    // A key exists only if its type was drawn, so this shows that random draws never give a Boss;
    // bosses come from the final room step alone.
    EXPECT_EQ(counts.count(HiveHexType::Boss), 0u);
    EXPECT_NEAR(counts[HiveHexType::Enemy] / double(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[HiveHexType::Elite] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[HiveHexType::Armory] / double(draws), 0.125, 0.015);
    EXPECT_NEAR(counts[HiveHexType::Loot] / double(draws), 0.125, 0.015);
}

TEST_F(GrowingGridTest, CreationEventComesBeforeTheRoomJoinsAndTurnsFinal) {
    Grid grid("E1", "Event", 1, 120);
    grid.CreateGrid();
    struct Seen {
        bool inGrid;
        bool final;
    };
    std::vector<Seen> seen;
    grid.onHexCreated.Add([&](std::shared_ptr<HiveHex> hex) {
        // Both facts are stored as plain values during the event, because the room joins the grid
        // and may turn final right afterwards. A handler therefore cannot find the new room by its
        // position yet.
        seen.push_back({grid.GetHex(hex->position) == hex, hex->finalHex});
    });
    grid.OnHexCompleted(grid.GetHex({0, 0}));
    ASSERT_GE(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_FALSE(s.inGrid);
        EXPECT_FALSE(s.final);
    }
}

TEST_F(GrowingGridTest, ABoxedInRoomCreatesNothingAndDefersTheBoss) {
    Grid grid("E1", "Event", 1, 120);
    grid.CreateGrid();
    auto start = grid.GetHex({0, 0});
    // Fill the start room's neighbours through a saved form, the only outside way in.
    JSONNode node = grid.GetObjectJSON();
    for (int d = 0; d < 6; ++d) {
        HiveHex n(start->position.Neighbor(d), nullptr);
        n.SetState(HiveHexState::Locked);
        node["hexGrid"].Add(n.GetObjectJSON());
    }
    Grid boxed(node);
    const size_t before = boxed.hexGrid().Count();
    // All six neighbours are taken, so this completion is due to make the boss but has no cell for
    // it. The flag must stay false, or the run would never get a final room.
    boxed.OnHexCompleted(boxed.GetHex({0, 0}));
    EXPECT_EQ(boxed.hexGrid().Count(), before);
    EXPECT_FALSE(boxed.finalRoomCreated());
    // The next qualifying completion makes it.
    boxed.OnHexCompleted(boxed.GetHex({2, 0}));
    // Room (2, 0) still has three free neighbours, (4, 0), (3, -1) and (3, 1), so the postponed
    // boss finds a place.
    EXPECT_TRUE(boxed.finalRoomCreated());
    EXPECT_EQ(FinalCount(boxed), 1);
}

TEST_F(GrowingGridTest, ResetStartsOverWithTwoOrThreeRooms) {
    for (int seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        Grid grid("E1", "Event", 3, 120);
        grid.CreateGrid();
        grid.OnHexCompleted(grid.GetHex({0, 0}));
        grid.OnHexCompleted(HexesOfTier(grid, 2)[0]);
        ASSERT_TRUE(grid.finalRoomCreated());
        grid.Reset();
        grid.CreateGrid();
        // Reset also has to clear the completion count and the boss flag: the next completion must
        // act as the first of a length 3 run and grow two or three rooms without a boss.
        EXPECT_EQ(grid.completedHexCount(), 0);
        EXPECT_FALSE(grid.finalRoomCreated());
        grid.OnHexCompleted(grid.GetHex({0, 0}));
        const size_t grown = grid.hexGrid().Count() - 1;
        EXPECT_TRUE(grown == 2 || grown == 3) << seed;
        EXPECT_EQ(FinalCount(grid), 0);
    }
}

TEST_F(GrowingGridTest, ASavedRunWithItsBossGrowsNoSecondOne) {
    Grid grid("E1", "Event", 1, 120);
    grid.CreateGrid();
    grid.OnHexCompleted(grid.GetHex({0, 0}));
    // The trip through text shows that the saved form alone is enough to restore the knowledge
    // that a boss exists.
    Grid back(JSONNode::Parse(grid.GetObjectJSON().ToString(0)));
    EXPECT_TRUE(back.finalRoomCreated());
    for (const auto& hex : HexesOfTier(back, 2))
        if (!hex->finalHex) back.OnHexCompleted(hex);
    EXPECT_EQ(FinalCount(back), 1);
}

} // namespace
} // namespace Grimward
