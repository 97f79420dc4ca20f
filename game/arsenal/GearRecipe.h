#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include <memory>
#include <utility>
#include <vector>

namespace Grimward {

class Gear;

// A gear recipe: the gears it consumes, in the order they were added, and its credit price.
class Recipe {
public:
    using Component = std::pair<std::shared_ptr<Gear>, int>;

    std::vector<Component> components;
    Item credits;

    void Add(std::shared_ptr<Gear> gear, int amount) { components.emplace_back(std::move(gear), amount); }
    auto begin() const { return components.begin(); }
    auto end() const { return components.end(); }
};

} // namespace Grimward
