#pragma once
#include "game/Prelude.h"
#include "game/foundation/IUpgradeable.h"

#include <vector>

namespace Grimward {

// A value table read at the level of a counter.
template <typename T> struct UpgradeableAttribute {
    std::vector<T> values;
    // The counter belongs to the owner of the attribute, which outlives it.
    const IUpgradeable* levelCounter = nullptr;

    T value() const { return values.at(static_cast<size_t>(levelCounter->level())); }
    T nextValue() const {
        const size_t next = static_cast<size_t>(levelCounter->level()) + 1;
        return next < values.size() ? values[next] : value();
    }
};

} // namespace Grimward
