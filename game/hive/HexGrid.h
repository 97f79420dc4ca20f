#pragma once
#include "game/Prelude.h"
#include "game/hive/HexCoord.h"
#include "game/hive/HiveHex.h"

#include <memory>
#include <vector>

namespace Grimward {

// The cells of one run in insertion order (the order of the map tiles and of the save).
// Grids hold a few dozen cells, so lookups are plain scans.
class HexGrid {
public:
    std::vector<std::shared_ptr<HiveHex>> grid;

    // A position holds one hex: adding at an occupied position changes nothing.
    void Add(std::shared_ptr<HiveHex> hex);

    std::shared_ptr<HiveHex> operator[](HexCoord position) const;
    std::shared_ptr<HiveHex> operator()(int r, int q) const { return (*this)[HexCoord(r, q)]; }

    void RemoveAt(HexCoord position);
    // Free neighbour cells of a position, in direction order 0 to 5.
    std::vector<HexCoord> GetEmptyNeighbours(HexCoord position) const;
    void Clear() { grid.clear(); }

    std::size_t Count() const { return grid.size(); }
    auto begin() const { return grid.begin(); }
    auto end() const { return grid.end(); }
};

} // namespace Grimward
