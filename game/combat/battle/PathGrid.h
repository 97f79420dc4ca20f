#pragma once
#include "game/Prelude.h"

#include <cstddef>
#include <vector>

namespace Grimward {

// One float per world unit over the ground plane: how far along the battle path a place lies
// (-1: not known). Cell (i, j) is the world point x = i + offsetX, z = j + offsetZ.
class PathGrid {
public:
    PathGrid(int minX, int minZ, int maxX, int maxZ, int border);

    int offsetX, offsetZ, sizeX, sizeZ;

    // World coordinates, no rounding. Out of the grid reads the nearest border cell.
    float Get(int x, int z) const;
    void Set(int x, int z, float value);
    // World coordinates rounded to the nearest cell (halves to even); clamped to the border.
    float Get(float x, float z) const;
    void Set(float x, float z, float value);

    float Cell(int i, int j) const { return m_grid[static_cast<std::size_t>(i) * sizeZ + j]; }
    float& Cell(int i, int j) { return m_grid[static_cast<std::size_t>(i) * sizeZ + j]; }
    void Fill(float value);

    // One growth step: unknown inner cells take the mean of their known 3x3 neighbours.
    void Grow();
    // One 1-2-1 blur step over the inner cells.
    void Blur();

private:
    int ClampI(int i) const;
    int ClampJ(int j) const;

    std::vector<float> m_grid; // sizeX * sizeZ, i-major
    std::vector<float> m_scratch;
};

} // namespace Grimward
