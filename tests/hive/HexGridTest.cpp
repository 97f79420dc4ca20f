/*
 * Pins down the coordinate arithmetic, the container and the room record that the hive map is
 * built on. HexCoord supplies the six neighbour steps and the hash, HexGrid keeps at most one room
 * per coordinate and lists the free cells around one, and HiveHex carries a room's state and its
 * JSON form. The tests build rooms with a null second or third argument and need no running game.
 * Direction numbers 0 to 5 mean the same thing throughout, so a change to their order breaks
 * several tests at once.
 */
#include "game/hive/HexGrid.h"
#include "game/hive/HiveHex.h"

#include "engine/core/Debug.h"
#include "engine/json/JSONNode.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

// A sideways step moves the first coordinate by 2, while a diagonal step moves both by 1: from (4,
// 7), direction 0 gives (6, 7) and direction 1 gives (5, 6).
TEST(HexCoord, NeighboursFollowTheDirectionTable) {
    struct Case {
        int direction;
        HexCoord expected;
    };
    const HexCoord origin(4, 7);
    const Case cases[] = {
        {0, {6, 7}}, {1, {5, 6}}, {2, {3, 6}}, {3, {2, 7}}, {4, {3, 8}}, {5, {5, 8}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(origin.Neighbor(c.direction), c.expected) << c.direction;
        // Every step keeps the parity of r + q.
        const HexCoord n = origin.Neighbor(c.direction);
        // The coordinate sums here run from 9 to 13. With negative sums this comparison could fail
        // for a valid step, since in C++ -1 % 2 is -1 and not 1.
        EXPECT_EQ((n.r + n.q) % 2, (origin.r + origin.q) % 2) << c.direction;
    }
    EXPECT_EQ(origin.RightNeighbor(), origin.Neighbor(0));
    EXPECT_EQ(origin.LowerRightNeighbor(), origin.Neighbor(1));
    EXPECT_EQ(origin.LowerLeftNeighbor(), origin.Neighbor(2));
    EXPECT_EQ(origin.LeftNeighbor(), origin.Neighbor(3));
    EXPECT_EQ(origin.UpperLeftNeighbor(), origin.Neighbor(4));
    EXPECT_EQ(origin.UpperRightNeighbor(), origin.Neighbor(5));
    EXPECT_EQ(HexCoord(1, 2) + HexCoord(-3, 5), HexCoord(-2, 7));
}

TEST(HexCoord, HashAndEquality) {
    struct Case {
        HexCoord coord;
        int32_t hash;
    };
    // The first coordinate fills the low bits and the second is shifted up by 16, so (1, 1) gives
    // 65537. The first is not cut to 16 bits: -1 gives -1, not 65535.
    const Case cases[] = {
        {{0, 0}, 0},
        {{1, 1}, 1 + (1 << 16)},
        {{-1, 0}, -1},
        {{0, -1}, -65536},
        {{3, 0x8000}, static_cast<int32_t>(0x80000003u)}, // wraps into the sign bit
    };
    for (const auto& c : cases) EXPECT_EQ(c.coord.GetHashCode(), c.hash) << c.coord.r << "," << c.coord.q;
    EXPECT_TRUE(HexCoord(2, 3).Equals(HexCoord(2, 3)));
    EXPECT_NE(HexCoord(2, 3), HexCoord(3, 2));
    EXPECT_EQ(std::hash<HexCoord>{}(HexCoord(5, 9)), std::hash<HexCoord>{}(HexCoord(5, 9)));
}

TEST(HexGrid, AddKeepsTheFirstHexAtAPosition) {
    HexGrid grid;
    auto first = std::make_shared<HiveHex>(0, 0, nullptr);
    auto other = std::make_shared<HiveHex>(2, 0, nullptr);
    auto duplicate = std::make_shared<HiveHex>(0, 0, nullptr);
    grid.Add(first);
    grid.Add(other);
    grid.Add(duplicate);
    ASSERT_EQ(grid.Count(), 2u);
    // The backing list keeps insertion order, and the rejected duplicate neither replaces the
    // first room nor moves it.
    EXPECT_EQ(grid.grid[0], first);
    EXPECT_EQ(grid.grid[1], other);
    EXPECT_EQ(grid[HexCoord(0, 0)], first);
    EXPECT_EQ(grid(2, 0), other);
    // Looking up a free cell yields null, so callers have to check the result before using it.
    EXPECT_EQ(grid(4, 0), nullptr);

    grid.RemoveAt(HexCoord(0, 0));
    EXPECT_EQ(grid.Count(), 1u);
    grid.RemoveAt(HexCoord(9, 9)); // nothing there
    EXPECT_EQ(grid.Count(), 1u);
    grid.Clear();
    EXPECT_EQ(grid.Count(), 0u);
}

// The order of the result is part of the contract, not just its contents: free cells come back by
// rising direction, with taken ones left out and no gaps.
TEST(HexGrid, EmptyNeighboursInDirectionOrder) {
    HexGrid grid;
    const HexCoord centre(0, 0);
    grid.Add(std::make_shared<HiveHex>(centre, nullptr));
    const auto all = grid.GetEmptyNeighbours(centre);
    ASSERT_EQ(all.size(), 6u);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(all[static_cast<size_t>(d)], centre.Neighbor(d));

    grid.Add(std::make_shared<HiveHex>(centre.Neighbor(1), nullptr));
    grid.Add(std::make_shared<HiveHex>(centre.Neighbor(4), nullptr));
    EXPECT_EQ(grid.GetEmptyNeighbours(centre),
              (std::vector<HexCoord>{centre.Neighbor(0), centre.Neighbor(2), centre.Neighbor(3),
                                     centre.Neighbor(5)}));

    // Directions 1 and 4 are already occupied, so Add ignores those two and only the other four
    // rooms are new.
    for (int d = 0; d < 6; ++d) grid.Add(std::make_shared<HiveHex>(centre.Neighbor(d), nullptr));
    EXPECT_TRUE(grid.GetEmptyNeighbours(centre).empty());
}

TEST(HiveHex, DefaultsAndOpeningUncovers) {
    HiveHex hex(3, 1, nullptr);
    EXPECT_EQ(hex.position, HexCoord(3, 1));
    EXPECT_EQ(hex.state, HiveHexState::Locked);
    EXPECT_EQ(hex.type, HiveHexType::Enemy);
    EXPECT_EQ(hex.tier, 1);
    EXPECT_FALSE(hex.finalHex);
    EXPECT_FALSE(hex.hideContent);
    EXPECT_EQ(hex.level, nullptr);

    struct Case {
        HiveHexState state;
        bool stillHidden;
    };
    const Case cases[] = {
        {HiveHexState::Locked, true},
        {HiveHexState::Completed, true},
        {HiveHexState::Skipped, true},
        {HiveHexState::Available, false},
    };
    for (const auto& c : cases) {
        // Hiding the content again in each pass keeps the cases independent. The flag is inverted:
        // SetVisibility(false) sets hideContent to true, and of the four states only Available
        // clears it.
        hex.SetVisibility(false);
        hex.SetState(c.state);
        EXPECT_EQ(hex.hideContent, c.stillHidden) << ToString(c.state);
    }
}

TEST(HiveHex, JsonRoundTripAndMissingKeys) {
    HiveHex hex(-1, 3, nullptr);
    hex.SetType(HiveHexType::Loot);
    hex.SetState(HiveHexState::Skipped);
    hex.SetTier(4);
    // Marking a room final leaves its type alone; it is still saved as Loot below. Code that wants
    // a boss room has to set both.
    hex.SetFinalHex();
    hex.SetVisibility(false);
    const JSONNode node = hex.GetObjectJSON();
    // Compares the key order as well as the names, with q written before r. The level is not part
    // of the saved form, so a loaded room starts without one.
    EXPECT_EQ(node.Keys(),
              (std::vector<std::string>{"q", "r", "tier", "state", "type", "final", "hideContent"}));
    EXPECT_EQ(node["state"].Value(), "Skipped");
    EXPECT_EQ(node["type"].Value(), "Loot");

    const HiveHex back(JSONNode::Parse(node.ToString(0)));
    EXPECT_EQ(back.position, HexCoord(-1, 3));
    EXPECT_EQ(back.type, HiveHexType::Loot);
    EXPECT_EQ(back.state, HiveHexState::Skipped);
    EXPECT_EQ(back.tier, 4);
    EXPECT_TRUE(back.finalHex);
    EXPECT_TRUE(back.hideContent);
    EXPECT_EQ(back.level, nullptr);

    // Names are read ignoring case; a missing tier is 0, and missing names give the zero
    // members with the enum reader's error.
    const HiveHex lower(JSONNode::Parse(R"({"state":"available","type":"ELITE"})"));
    EXPECT_EQ(lower.state, HiveHexState::Available);
    EXPECT_EQ(lower.type, HiveHexType::Elite);
    // A room built from coordinates starts at tier 1, but that default does not apply when
    // loading.
    EXPECT_EQ(lower.tier, 0);

    // The capture has to exist before the room is read, because the error is logged during
    // construction.
    LogCapture capture;
    const HiveHex empty(JSONNode::Parse(R"({"state":"Sideways"})"));
    EXPECT_EQ(empty.state, HiveHexState::Locked);
    // Boss is the zero member, so a record without a type loads as a Boss whose finalHex is still
    // false.
    EXPECT_EQ(empty.type, HiveHexType::Boss);
    EXPECT_EQ(empty.position, HexCoord(0, 0));
    EXPECT_FALSE(empty.finalHex);
    EXPECT_FALSE(empty.hideContent);
    // The missing type can log an error of its own, so the search accepts the expected text on any
    // captured line.
    bool logged = false;
    for (const auto& line : capture.Lines())
        logged |= line.find("Sideways is not a member of the enumeration. This Error is CRITICAL.") !=
                  std::string::npos;
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace Grimward
