/*
 * Gives item types and amounts their text form and does amount arithmetic that stops at the 32-bit
 * limits.
 */
#include "game/foundation/Item.h"

#include <algorithm>
#include <climits>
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

int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

Item operator*(const Item& item, float factor) {
    // Rounds towards positive infinity: 10 * 0.25 gives 3, and -10 * 0.25 gives -2.
    const double scaled = std::ceil(static_cast<float>(item.amount) * factor);
    // Only NaN differs from itself. It must leave here, as clamp would not bring it into range for
    // the cast.
    if (!(scaled == scaled)) return Item(item.itemType, 0);
    return Item(item.itemType, static_cast<int32_t>(std::clamp(scaled, -2147483648.0, 2147483647.0)));
}

} // namespace Grimward
