#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemsCollection.h"

namespace Grimward {

// A collection charged all-or-nothing against the player's inventory.
class Price : public ItemsCollection {
public:
    Price() = default;
    explicit Price(const Item& item) : ItemsCollection(item) {}
    Price(ItemType type, int32_t amount) : ItemsCollection(type, amount) {}
    Price(ItemType t1, int32_t a1, ItemType t2, int32_t a2);
    Price(ItemType t1, int32_t a1, ItemType t2, int32_t a2, ItemType t3, int32_t a3);
    Price(ItemType t1, int32_t a1, ItemType t2, int32_t a2, ItemType t3, int32_t a3, ItemType t4, int32_t a4);
    explicit Price(std::span<const Item> toAdd) : ItemsCollection(toAdd) {}
    explicit Price(const ItemsCollection& other) : ItemsCollection(other) {}

    // The first entry; the price must have one.
    const Item& item() const;

    // The player's inventory holds every entry; reports nothing.
    bool chargeAvailable() const;

    // Removes every entry from the player's inventory, or nothing and reports the first short type.
    bool Charge() const;

    void Add(const Price& other) { ItemsCollection::Add(other); }
    using ItemsCollection::Add;
};

} // namespace Grimward
