#pragma once
#include "game/Prelude.h"

#include "engine/core/Random.h"

#include <utility>
#include <vector>

namespace Grimward {

// Random choices of runs. They draw from the engine's generator, which --seed and tests seed, so a
// seeded session rebuilds the same maps and deals the same loot.
namespace HiveRandom {

template <typename T> std::vector<T> Shuffle(std::vector<T> sequence) {
    for (size_t i = sequence.size(); i > 1; --i) {
        const size_t j = size_t(Random::Range(0, int(i)));
        std::swap(sequence[i - 1], sequence[j]);
    }
    return sequence;
}

// Up to count distinct entries in random order (all of them for a negative count).
template <typename T> std::vector<T> TakeRandom(const std::vector<T>& sequence, int count) {
    std::vector<T> shuffled = Shuffle(sequence);
    if (count >= 0 && size_t(count) < shuffled.size()) shuffled.resize(size_t(count));
    return shuffled;
}

template <typename T> T TakeRandom(const std::vector<T>& sequence) {
    if (sequence.empty()) return T{};
    return sequence[size_t(Random::Range(0, int(sequence.size())))];
}

} // namespace HiveRandom
} // namespace Grimward
