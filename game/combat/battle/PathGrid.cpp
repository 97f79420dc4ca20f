/*
 * Stores a value per whole world unit in a flat array and spreads known values into unknown cells.
 * World coordinates are shifted by the offsets to give cell indices. Grow and Blur both read the
 * current grid, write into m_scratch and swap the two, so no cell sees a neighbour already changed
 * in the same step.
 */
#include "game/combat/battle/PathGrid.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

namespace {
int RoundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v)); // default rounding mode: halves to even
}
} // namespace

// Both ends are included and the border is added on each side: 0 to 10 with border 2 gives offset
// -2 and size 15, covering -2 to 12. A size of at least 1 keeps the clamp ranges valid.
PathGrid::PathGrid(int minX, int minZ, int maxX, int maxZ, int border)
    : offsetX(minX - border), offsetZ(minZ - border), sizeX(std::max(1, maxX - minX + 2 * border + 1)),
      sizeZ(std::max(1, maxZ - minZ + 2 * border + 1)),
      m_grid(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeZ), 0.0f) {}

int PathGrid::ClampI(int i) const {
    return std::clamp(i, 0, sizeX - 1);
}
int PathGrid::ClampJ(int j) const {
    return std::clamp(j, 0, sizeZ - 1);
}

float PathGrid::Get(int x, int z) const {
    return Cell(ClampI(x - offsetX), ClampJ(z - offsetZ));
}

// Writes outside the grid are dropped, whereas a read there returns the nearest border cell.
void PathGrid::Set(int x, int z, float value) {
    const int i = x - offsetX, j = z - offsetZ;
    if (i < 0 || j < 0 || i >= sizeX || j >= sizeZ) return;
    Cell(i, j) = value;
}

// Halves go to the even neighbour: 2.5 reads cell 2 and 3.5 reads cell 4.
float PathGrid::Get(float x, float z) const {
    return Get(RoundHalfEven(x), RoundHalfEven(z));
}

void PathGrid::Set(float x, float z, float value) {
    Set(RoundHalfEven(x), RoundHalfEven(z), value);
}

void PathGrid::Fill(float value) {
    std::fill(m_grid.begin(), m_grid.end(), value);
}

// Known cells keep their value, so repeated steps push the known area outwards by one cell at a
// time.
void PathGrid::Grow() {
    m_scratch.assign(m_grid.size(), 0.0f);
    for (int i = 1; i < sizeX - 1; ++i) {
        for (int j = 1; j < sizeZ - 1; ++j) {
            const float old = Cell(i, j);
            float& out = m_scratch[static_cast<size_t>(i) * sizeZ + j];
            if (old >= 0) {
                out = old;
                continue;
            }
            float sum = 0;
            int count = 0;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    const float v = Cell(i + di, j + dj);
                    if (v > -1) {
                        sum += v;
                        ++count;
                    }
                }
            // Neighbours of 4 and 6 with the rest unknown give 5. With no known neighbour the cell
            // stays at -1 and waits for a later step.
            out = count > 0 ? sum / static_cast<float>(count) : -1.0f;
        }
    }
    m_grid.swap(m_scratch);
}

// The weights add up to 16, so an even area keeps its value. A lone 16 among zeros becomes 4, with
// 2 beside it and 1 at the corners. Unknown cells are not left out here: a -1 is averaged in like
// any other value.
void PathGrid::Blur() {
    static constexpr float kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    m_scratch.assign(m_grid.size(), 0.0f);
    for (int i = 1; i < sizeX - 1; ++i) {
        for (int j = 1; j < sizeZ - 1; ++j) {
            float sum = 0;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) sum += kWeights[di + 1][dj + 1] * Cell(i + di, j + dj);
            m_scratch[static_cast<size_t>(i) * sizeZ + j] = sum / 16.0f;
        }
    }
    m_grid.swap(m_scratch);
}

} // namespace Grimward
