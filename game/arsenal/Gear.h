#pragma once
#include "game/Prelude.h"
#include "game/arsenal/GearRecipe.h"
#include "game/foundation/ItemType.h"

#include <memory>
#include <optional>
#include <string>

namespace Grimward {

// A craftable item fitted into a weapon's gear slot; the inventory counts it under its item type.
class Gear {
public:
    Gear(std::string name, ItemType gearType, int minWeaponLevel)
        : name(std::move(name)), gearType(gearType), minWeaponLevel(minWeaponLevel) {}

    void SetRecipe(Recipe value) { recipe = std::move(value); }

    std::string name;
    ItemType gearType;
    int minWeaponLevel;
    std::optional<Recipe> recipe;
    int damage = 1;
    int critChance = 1;
    int critDamage = 1;
};

} // namespace Grimward
