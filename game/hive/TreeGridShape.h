#pragma once
#include "game/Prelude.h"
#include "game/hive/HexGrid.h"

#include <vector>

namespace Grimward {
class TheHiveGrid;
}

namespace Grimward::TreeGridShape {

// The tree shared by the Tower and Vivadovi runs, built from the Boss at (0, length) downward.
std::vector<int> GetDirections2(int level);
std::vector<int> GetDirections(int level);
void Build(HexGrid& grid, int length, bool hidden, const TheHiveGrid* owner);
// Gives ceil(candidates × share) random locked Enemy hexes the type; the product is taken in
// single precision (10 × 0.1 is exactly 1 there).
void SetType(HexGrid& grid, float share, HiveHexType type);
int TypeShareCount(int candidates, float share);

} // namespace Grimward::TreeGridShape
