#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Gear.h"
#include "game/foundation/ItemType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Grimward {

class ItemManager;

// The gear catalogue and its crafting plan: a missing ingredient is crafted from its own recipe.
class GearManager {
public:
    explicit GearManager(std::string_view path);
    explicit GearManager(std::vector<std::shared_ptr<Gear>> catalogue) : gears(std::move(catalogue)) {}

    std::shared_ptr<Gear> GetGearByType(ItemType type) const;
    std::shared_ptr<Gear> GetGearByName(const std::string& name) const;
    // The plan on the player's inventory, then one gear more; a failed plan changes nothing.
    void Craft(const Gear& gear);
    // Consumes the ingredients from `inventory`, crafting missing ones; the credits are not charged.
    bool TryCraft(const Gear& gear, ItemManager& inventory) const;
    // The plan on a copy of the player's inventory.
    bool CraftAvailable(const Gear& gear) const;
    bool Craftable(const Gear& gear) const { return gear.recipe.has_value(); }

    std::vector<std::shared_ptr<Gear>> gears;
};

} // namespace Grimward
