/*
 * Checks the generated trees of the visible and the hidden hive grids: shape, room kinds, and how
 * rooms open as a player climbs. Rows are numbered by q from 1 at the bottom to the grid's length,
 * where the single Boss sits. Because generation is random, the tests seed the engine generator
 * before CreateGrid and assert rules that hold for each draw, not one exact layout. The climbing
 * tests then complete rooms through OnHexCompleted and inspect the states around them.
 */
#include "game/hive/HiddenHexTreeHiveGridConstructor.h"
#include "game/hive/TreeGridShape.h"
#include "game/hive/TreeHiveGridConstructor.h"

#include "tests/hive/HiveTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace Grimward {
namespace {

class TreeGridTest : public HiveTest {};

// Collects the rooms of row q in the grid's storage order. A row without rooms gives an empty
// vector, so callers that use front() rely on the row existing.
std::vector<std::shared_ptr<HiveHex>> Row(const TheHiveGrid& grid, int q) {
    std::vector<std::shared_ptr<HiveHex>> row;
    for (const auto& hex : grid)
        if (hex->position.q == q) row.push_back(hex);
    return row;
}

TEST(TreeGridShape, TypeShareCountsInSinglePrecision) {
    struct Case {
        int candidates;
        int armory;
        int loot;
        int elite;
        int enemy;
    };
    // Each share sees what the previous one left; 10 × 0.1 and 20 × 0.1 are whole in floats.
    const Case cases[] = {
        {1, 1, 0, 0, 0}, {5, 1, 1, 1, 2}, {10, 1, 1, 3, 5}, {11, 2, 1, 3, 5}, {20, 2, 2, 5, 11},
    };
    // Shares round up and are taken in turn from the remainder. For 11 candidates: 1.1 gives 2
    // armories, 0.1 of the remaining 9 gives 1 loot room, 0.3 of the remaining 8 is 2.4 and gives
    // 3 elites, and 5 enemies are left. A single candidate goes to the armory and leaves nothing
    // for the others.
    for (const auto& c : cases) {
        const int armory = TreeGridShape::TypeShareCount(c.candidates, 0.1f);
        const int loot = TreeGridShape::TypeShareCount(c.candidates - armory, 0.1f);
        const int elite = TreeGridShape::TypeShareCount(c.candidates - armory - loot, 0.3f);
        EXPECT_EQ(armory, c.armory) << c.candidates;
        EXPECT_EQ(loot, c.loot) << c.candidates;
        EXPECT_EQ(elite, c.elite) << c.candidates;
        EXPECT_EQ(c.candidates - armory - loot - elite, c.enemy) << c.candidates;
    }
    // Double precision would round 20 × 0.1f up to 3.
    EXPECT_EQ(std::ceil(20.0 * static_cast<double>(0.1f)), 3.0);
}

TEST_F(TreeGridTest, LengthOneIsTheBossAlone) {
    // With one row, the Boss is also the bottom row, so both kinds of tree must start it Available
    // and uncovered. Were it Locked, no room could be completed and the run could never end.
    for (bool hidden : {false, true}) {
        std::unique_ptr<TheHiveGrid> grid;
        if (hidden)
            grid = std::make_unique<HiddenHexTreeHiveGridConstructor>("H0L0", "Gate", 1, 1.0f);
        else
            grid = std::make_unique<TreeHiveGridConstructor>("T1", "Floor", 1, 51.0f);
        grid->CreateGrid();
        ASSERT_EQ(grid->hexGrid().Count(), 1u);
        const auto boss = grid->GetHex({0, 1});
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->type, HiveHexType::Boss);
        EXPECT_EQ(boss->state, HiveHexState::Available);
        EXPECT_EQ(boss->tier, 1);
        EXPECT_TRUE(boss->finalHex);
        EXPECT_FALSE(boss->hideContent);
        grid->OnHexCompleted(boss);
        EXPECT_TRUE(grid->completed);
    }
}

TEST_F(TreeGridTest, LengthTwoIsTheBossAndTwoOpenRooms) {
    // Several seeds are tried because this small shape must not depend on the draw: both rooms
    // below the Boss always exist, and as bottom rooms they are always enemies.
    for (int seed = 1; seed <= 10; ++seed) {
        Seed(seed);
        TreeHiveGridConstructor grid("T1", "Floor", 2, 51.0f);
        grid.CreateGrid();
        ASSERT_EQ(grid.hexGrid().Count(), 3u);
        for (const HexCoord at : {HexCoord(1, 1), HexCoord(-1, 1)}) {
            const auto hex = grid.GetHex(at);
            ASSERT_NE(hex, nullptr) << seed;
            EXPECT_EQ(hex->type, HiveHexType::Enemy);
            EXPECT_EQ(hex->state, HiveHexState::Available);
            EXPECT_EQ(hex->tier, 1);
        }
        // The Boss stays locked until one of the rooms below it is completed.
        EXPECT_EQ(grid.GetHex({0, 2})->state, HiveHexState::Locked);
    }
}

// Shape rules that hold for every draw: tiers equal rows, every hex below the top hangs from
// a parent, the bottom row is open, and the middle rows carry the computed type shares.
TEST_F(TreeGridTest, ShapeHoldsForEveryDraw) {
    for (int length : {3, 4, 7, 8, 11}) {
        for (int seed = 1; seed <= 25; ++seed) {
            // Multiplying by 31, which is more than the largest length, gives every pair of seed
            // and length its own generator state. Seed 1 with length 3 uses 34, for example.
            Seed(seed * 31 + length);
            HiddenHexTreeHiveGridConstructor grid("H", "Gate", length, 1.0f);
            grid.CreateGrid();
            const int bottom = 1;
            std::map<HiveHexType, int> middle;
            int middleCount = 0;
            for (const auto& hex : grid) {
                const HexCoord p = hex->position;
                EXPECT_EQ(hex->tier, p.q);
                EXPECT_GE(p.q, bottom);
                EXPECT_LE(p.q, length);
                // Rooms lie on alternating columns: with length 7, row 6 has odd r and row 5 even
                // r. A room off this pattern could not touch a parent diagonally.
                EXPECT_EQ((p.r + p.q - length) % 2, 0);
                if (p.q == length) {
                    EXPECT_EQ(p, HexCoord(0, length));
                    EXPECT_TRUE(hex->finalHex);
                    // The Boss has no parent and belongs to no type share, so it leaves before
                    // those checks.
                    continue;
                }
                EXPECT_FALSE(hex->finalHex);
                // One parent is enough. A room with neither would be a dead end, as climbing only
                // moves to the upper neighbours.
                EXPECT_TRUE(grid.GetHex(p.UpperLeftNeighbor()) || grid.GetHex(p.UpperRightNeighbor()))
                    << "orphan at " << p.r << "," << p.q;
                if (p.q == bottom) {
                    EXPECT_EQ(hex->state, HiveHexState::Available);
                    EXPECT_EQ(hex->type, HiveHexType::Enemy);
                    EXPECT_FALSE(hex->hideContent);
                } else {
                    EXPECT_EQ(hex->state, HiveHexState::Locked);
                    EXPECT_TRUE(hex->hideContent);
                    // Only rooms between the bottom row and the Boss are counted, since the shares
                    // are computed from them alone. The map starts a missing kind at zero.
                    ++middle[hex->type];
                    ++middleCount;
                }
            }
            // Level 1 always has both children.
            EXPECT_EQ(Row(grid, length - 1).size(), 2u);
            // The order armory, loot, elite has to match the generator's, because each share is
            // taken from what is left. Length 3 has two middle rooms: one armory, one loot room,
            // and no elite or enemy.
            const int armory = TreeGridShape::TypeShareCount(middleCount, 0.1f);
            const int loot = TreeGridShape::TypeShareCount(middleCount - armory, 0.1f);
            const int elite = TreeGridShape::TypeShareCount(middleCount - armory - loot, 0.3f);
            // A kind that was never drawn reads as zero from the map, so an expected count of zero
            // also works.
            EXPECT_EQ(middle[HiveHexType::Armory], armory);
            EXPECT_EQ(middle[HiveHexType::Loot], loot);
            EXPECT_EQ(middle[HiveHexType::Elite], elite);
            EXPECT_EQ(middle[HiveHexType::Enemy], middleCount - armory - loot - elite);
        }
    }
}

TEST_F(TreeGridTest, DirectionCountsPerLevel) {
    // The count at level 3 is random, so many seeds are tried. Level 1 must branch both ways, the
    // even levels 2 and 4 one way, and level 3 either one way or both.
    for (int seed = 1; seed <= 40; ++seed) {
        Seed(seed);
        EXPECT_EQ(TreeHiveGridConstructor::GetDirections2(1).size(), 2u);
        EXPECT_EQ(TreeHiveGridConstructor::GetDirections2(2).size(), 1u);
        EXPECT_EQ(TreeHiveGridConstructor::GetDirections2(4).size(), 1u);
        const auto odd = TreeHiveGridConstructor::GetDirections2(3);
        EXPECT_TRUE(odd.size() == 1 || odd.size() == 2);
        for (int d : odd) EXPECT_TRUE(d == 1 || d == 2);
    }
}

TEST_F(TreeGridTest, ClimbingSkipsTheRowAndOpensTheParents) {
    Seed(3);
    TreeHiveGridConstructor grid("T7", "Floor", 7, 57.0f);
    grid.CreateGrid();
    auto current = Row(grid, 1).front();
    for (int row = 1; row < 7; ++row) {
        // The handles are gathered before the completion but their states are read after it, which
        // shows the effect on the whole row.
        const auto before = Row(grid, row);
        grid.OnHexCompleted(current);
        // Choosing one room closes its neighbours in the row for good, so the player follows a
        // single path upwards.
        for (const auto& hex : before)
            EXPECT_EQ(hex->state, hex == current ? HiveHexState::Completed : HiveHexState::Skipped);
        std::vector<std::shared_ptr<HiveHex>> opened;
        for (const HexCoord up :
             {current->position.UpperLeftNeighbor(), current->position.UpperRightNeighbor()})
            if (auto hex = grid.GetHex(up)) opened.push_back(hex);
        ASSERT_FALSE(opened.empty()) << row;
        for (const auto& hex : Row(grid, row + 1)) {
            const bool isParent = std::find(opened.begin(), opened.end(), hex) != opened.end();
            // Rooms in the next row that do not touch the completed one stay locked, even though
            // their row has been reached.
            EXPECT_EQ(hex->state, isParent ? HiveHexState::Available : HiveHexState::Locked);
        }
        EXPECT_FALSE(grid.completed);
        // The climb continues from the last parent found, the upper right one if it exists. After
        // row 6 that parent is the Boss.
        current = opened.back();
    }
    ASSERT_TRUE(current->finalHex);
    grid.OnHexCompleted(current);
    EXPECT_TRUE(grid.completed);
}

TEST_F(TreeGridTest, HiddenRoomsOpenAroundACompletion) {
    Seed(5);
    HiddenHexTreeHiveGridConstructor grid("H0L4", "Gate", 5, 1.0f);
    grid.CreateGrid();
    const auto start = Row(grid, 1).front();
    grid.OnHexCompleted(start);
    for (const auto& hex : grid) {
        if (hex == start) continue;
        bool adjacent = false;
        // All six directions are tested, not only the upward ones, because a hidden tree opens
        // rooms on every side of the completed one.
        for (int d = 0; d < 6; ++d) adjacent |= start->position.Neighbor(d) == hex->position;
        // The row is checked before adjacency, as a room may satisfy both. Unlike in the visible
        // tree, the other bottom rooms stay open after a completion.
        if (hex->position.q == 1) {
            EXPECT_EQ(hex->state, HiveHexState::Available); // nothing is skipped
        } else if (adjacent) {
            EXPECT_EQ(hex->state, HiveHexState::Available);
            EXPECT_FALSE(hex->hideContent);
        } else {
            EXPECT_EQ(hex->state, HiveHexState::Locked);
            // With length 5, the Boss is four rows above the start and cannot be adjacent, so it
            // is still locked here yet already shown.
            EXPECT_EQ(hex->hideContent, !hex->finalHex); // the Boss is never covered
        }
    }
}

TEST_F(TreeGridTest, HiddenCellsSurviveSaving) {
    Seed(9);
    HiddenHexTreeHiveGridConstructor grid("H0L4", "Gate", 6, 1.0f);
    grid.CreateGrid();
    // One completion uncovers the rooms above it while higher ones stay covered, so both values of
    // hideContent pass through the save.
    grid.OnHexCompleted(Row(grid, 1).front());
    HiddenHexTreeHiveGridConstructor back(JSONNode::Parse(grid.GetObjectJSON().ToString(1)));
    // Cells are compared by index, so the counts must match first, and loading must also keep the
    // storage order.
    ASSERT_EQ(back.hexGrid().Count(), grid.hexGrid().Count());
    for (size_t i = 0; i < grid.hexGrid().Count(); ++i) {
        const auto& a = grid.hexGrid().grid[i];
        const auto& b = back.hexGrid().grid[i];
        EXPECT_EQ(a->position, b->position);
        EXPECT_EQ(a->state, b->state);
        EXPECT_EQ(a->type, b->type);
        EXPECT_EQ(a->tier, b->tier);
        EXPECT_EQ(a->finalHex, b->finalHex);
        EXPECT_EQ(a->hideContent, b->hideContent);
    }
}

} // namespace
} // namespace Grimward
