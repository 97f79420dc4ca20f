#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include <cstdint>
#include <string>

namespace Grimward {

// One amount of one item type.
struct Item {
    ItemType itemType = ItemType::none;
    int32_t amount = 0;

    Item() = default;
    Item(ItemType type, int32_t amount) : itemType(type), amount(amount) {}

    // Weapon models are the members whose name begins with "w_".
    static bool IsWeapon(ItemType type);
    static bool IsWeapon(const Item& item) { return IsWeapon(item.itemType); }
    bool isWeapon() const { return IsWeapon(itemType); }

    // "credits 250"
    std::string ToString() const;

    bool operator==(const Item&) const = default;
};

// Amounts never wrap: a sum beyond the 32-bit range stops at its end.
int32_t SaturatingAdd(int32_t a, int64_t b);

// Same type, amount scaled and rounded up in single precision.
Item operator*(const Item& item, float factor);

} // namespace Grimward
