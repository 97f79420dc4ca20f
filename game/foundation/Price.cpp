/*
 * Builds prices of several entries by constructor delegation, each longer form adding one last
 * pair to the next shorter one, and tests or settles them against the inventory of
 * GameState::profile, which must be set before either charge method runs.
 */
#include "game/foundation/Price.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include <stdexcept>

namespace Grimward {

Price::Price(ItemType t1, int32_t a1, ItemType t2, int32_t a2) : ItemsCollection(t1, a1) {
    ItemsCollection::Add(t2, a2);
}

Price::Price(ItemType t1, int32_t a1, ItemType t2, int32_t a2, ItemType t3, int32_t a3)
    : Price(t1, a1, t2, a2) {
    ItemsCollection::Add(t3, a3);
}

Price::Price(ItemType t1, int32_t a1, ItemType t2, int32_t a2, ItemType t3, int32_t a3, ItemType t4,
             int32_t a4)
    : Price(t1, a1, t2, a2, t3, a3) {
    ItemsCollection::Add(t4, a4);
}

const Item& Price::item() const {
    // Calling front() on an empty container is undefined, so an empty price throws here instead.
    if (items.empty()) throw std::logic_error("Price::item of an empty price");
    return items.front();
}

bool Price::chargeAvailable() const {
    return GameState::profile->inventory->Contains(*this);
}

bool Price::Charge() const {
    return GameState::profile->inventory->Remove(*this);
}

} // namespace Grimward
