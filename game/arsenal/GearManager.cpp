/*
 * Looks up gears in a loaded catalogue and crafts them from the player's inventory, making missing
 * ingredients recursively. TryCraft does the consuming on whichever inventory it is given;
 * CraftAvailable and Craft both run it on a copy. Craft then carries the difference over to the
 * real inventory.
 */
#include "game/arsenal/GearManager.h"
#include "game/arsenal/GearLoader.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

namespace {
ItemManager* PlayerInventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}
} // namespace

GearManager::GearManager(std::string_view path) : gears(GearLoader::Load(path)) {}

std::shared_ptr<Gear> GearManager::GetGearByType(ItemType type) const {
    auto it = std::find_if(gears.begin(), gears.end(), [type](const auto& g) { return g->gearType == type; });
    if (it != gears.end()) return *it;
    Debug::LogError("Gear not found! Ths error is CRITICAL");
    return nullptr;
}

std::shared_ptr<Gear> GearManager::GetGearByName(const std::string& name) const {
    auto it = std::find_if(gears.begin(), gears.end(), [&](const auto& g) { return g->name == name; });
    if (it != gears.end()) return *it;
    Debug::LogError("Gear " + name + " not found! Ths error is CRITICAL");
    return nullptr;
}

// For an ingredient needing 5 with 2 held, it removes the 2 and crafts the other 3 one by one.
// Crafted ingredients are used up at once and never enter the inventory. A false result can leave
// `inventory` partly consumed, so callers pass a copy.
bool GearManager::TryCraft(const Gear& gear, ItemManager& inventory) const {
    if (!gear.recipe) return false;
    for (const auto& [ingredient, amount] : *gear.recipe) {
        if (!ingredient) return false;
        const int held = inventory.AmountOf(ingredient->gearType);
        if (held >= amount) {
            inventory.Remove(ingredient->gearType, amount);
            continue;
        }
        // The held units go first, so that the nested crafts below cannot spend them again.
        inventory.Remove(ingredient->gearType, held);
        if (!ingredient->recipe) return false;
        for (int i = 0; i < amount - held; ++i)
            if (!TryCraft(*ingredient, inventory)) return false;
    }
    return true;
}

bool GearManager::CraftAvailable(const Gear& gear) const {
    const ItemManager* inventory = PlayerInventory();
    if (!gear.recipe || !inventory) return false;
    ItemManager copy(*inventory);
    return TryCraft(gear, copy);
}

void GearManager::Craft(const Gear& gear) {
    ItemManager* inventory = PlayerInventory();
    if (!inventory) return;
    // The plan runs on a copy first: a plan that fails halfway must not keep what it consumed.
    ItemManager plan(*inventory);
    if (!TryCraft(gear, plan)) {
        Debug::LogError("Craft Failed! This error is CRITICAL!");
        return;
    }
    for (const auto& [type, amount] : *inventory) {
        // The plan only ever removes, so the difference is what it consumed: 5 held and 2 left
        // means 3 to remove.
        const int after = plan.AmountOf(type);
        if (after < amount) inventory->Remove(type, amount - after);
    }
    inventory->Add(gear.gearType, 1);
}

} // namespace Grimward
