#pragma once
#include "game/Prelude.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace Grimward {

// A cell of a hex run in a doubled-width layout: cells of one row lie 2 apart in r, rows grow
// upward in q, and every neighbour step keeps the parity of r + q.
struct HexCoord {
    int32_t r = 0;
    int32_t q = 0;

    constexpr HexCoord() = default;
    constexpr HexCoord(int32_t r_, int32_t q_) : r(r_), q(q_) {}

    // Neighbour offsets by direction number: right, lower right, lower left, left, upper left,
    // upper right.
    static constexpr std::array<std::pair<int32_t, int32_t>, 6> directions{
        {{+2, 0}, {+1, -1}, {-1, -1}, {-2, 0}, {-1, +1}, {+1, +1}}};

    // Directions wrap around the six neighbours, so any integer names one of them.
    constexpr HexCoord Neighbor(int direction) const {
        const auto& d = directions[static_cast<std::size_t>(((direction % 6) + 6) % 6)];
        return {r + d.first, q + d.second};
    }

    constexpr HexCoord RightNeighbor() const { return Neighbor(0); }
    constexpr HexCoord LowerRightNeighbor() const { return Neighbor(1); }
    constexpr HexCoord LowerLeftNeighbor() const { return Neighbor(2); }
    constexpr HexCoord LeftNeighbor() const { return Neighbor(3); }
    constexpr HexCoord UpperLeftNeighbor() const { return Neighbor(4); }
    constexpr HexCoord UpperRightNeighbor() const { return Neighbor(5); }

    constexpr bool Equals(const HexCoord& other) const { return r == other.r && q == other.q; }
    friend constexpr bool operator==(const HexCoord& a, const HexCoord& b) { return a.Equals(b); }
    friend constexpr bool operator!=(const HexCoord& a, const HexCoord& b) { return !a.Equals(b); }
    friend constexpr HexCoord operator+(const HexCoord& a, const HexCoord& b) {
        return {a.r + b.r, a.q + b.q};
    }

    // r + (q << 16) in wrapping 32-bit arithmetic.
    constexpr int32_t GetHashCode() const {
        return static_cast<int32_t>(static_cast<uint32_t>(r) + (static_cast<uint32_t>(q) << 16));
    }
};

} // namespace Grimward

template <> struct std::hash<Grimward::HexCoord> {
    std::size_t operator()(const Grimward::HexCoord& c) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(c.GetHashCode()));
    }
};
