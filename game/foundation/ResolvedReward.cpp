#include "game/foundation/ResolvedReward.h"

#include <stdexcept>

namespace Grimward {

void ResolvedReward::AddReward(const ResolvedReward& other) {
    // Inserting a vector's own range into it is undefined: merge a copy of ourselves instead.
    if (&other == this) {
        const ResolvedReward copy = other;
        AddReward(copy);
        return;
    }
    items.Add(other.items);
    mods.insert(mods.end(), other.mods.begin(), other.mods.end());
    weapons.insert(weapons.end(), other.weapons.begin(), other.weapons.end());
    if (!cycleLootbox) cycleLootbox = other.cycleLootbox;
}

const Item& ResolvedReward::firstItem() const {
    if (items.Count() == 0) throw std::logic_error("ResolvedReward::firstItem of a result without items");
    return items[0];
}

} // namespace Grimward
