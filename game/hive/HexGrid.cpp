/*
 * Keeps the cells of a run in one insertion-ordered vector and finds them by comparing positions.
 * Adding a cell and listing free neighbours both go through the same lookup, so a cell counts as
 * free exactly when that scan returns null.
 */
#include "game/hive/HexGrid.h"

#include <algorithm>

namespace Grimward {

void HexGrid::Add(std::shared_ptr<HiveHex> hex) {
    // Null handles stop here, because the scans dereference each entry without a check.
    if (!hex || (*this)[hex->position]) return;
    grid.push_back(std::move(hex));
}

std::shared_ptr<HiveHex> HexGrid::operator[](HexCoord position) const {
    for (const auto& hex : grid)
        if (hex->position == position) return hex;
    return nullptr;
}

void HexGrid::RemoveAt(HexCoord position) {
    auto it =
        std::find_if(grid.begin(), grid.end(), [&](const auto& hex) { return hex->position == position; });
    if (it != grid.end()) grid.erase(it);
}

std::vector<HexCoord> HexGrid::GetEmptyNeighbours(HexCoord position) const {
    std::vector<HexCoord> result;
    for (int direction = 0; direction < 6; ++direction) {
        const HexCoord neighbour = position.Neighbor(direction);
        if (!(*this)[neighbour]) result.push_back(neighbour);
    }
    return result;
}

} // namespace Grimward
