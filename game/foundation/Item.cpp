#include "game/foundation/Item.h"

#include <cmath>

namespace Grimward {

std::string ToString(ItemType type) {
    std::string_view name = EnumName(type);
    if (name.empty()) return std::to_string(static_cast<int32_t>(type));
    return std::string(name);
}

bool Item::IsWeapon(ItemType type) {
    return EnumName(type).starts_with("w_");
}

std::string Item::ToString() const {
    return Grimward::ToString(itemType) + " " + std::to_string(amount);
}

Item operator*(const Item& item, float factor) {
    float scaled = static_cast<float>(item.amount) * factor;
    return Item(item.itemType, static_cast<int32_t>(std::ceil(scaled)));
}

} // namespace Grimward
