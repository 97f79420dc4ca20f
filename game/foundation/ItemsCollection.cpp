/*
 * Merges and looks up item amounts by scanning the list from the front. Adding one item folds it
 * into the first entry of its type or appends a new one, and the bulk additions repeat that step
 * entry by entry. The lookups share Find, so they agree on which entry speaks for a type.
 */
#include "game/foundation/ItemsCollection.h"

namespace Grimward {

const Item* ItemsCollection::Find(ItemType type) const {
    for (const Item& item : items)
        if (item.itemType == type) return &item;
    return nullptr;
}

void ItemsCollection::Add(const Item& item) {
    for (Item& entry : items) {
        if (entry.itemType == item.itemType) {
            entry.amount = SaturatingAdd(entry.amount, item.amount);
            return;
        }
    }
    items.push_back(item);
}

void ItemsCollection::Add(std::span<const Item> toAdd) {
    for (const Item& item : toAdd) Add(item);
}

void ItemsCollection::Add(const ItemsCollection& other) {
    // Adding a collection to itself must not walk a list that grows under it.
    if (&other == this) {
        // The copy holds the old amounts while the originals change, so credits:250 becomes
        // credits:500.
        const std::vector<Item> copy = items;
        Add(std::span<const Item>(copy));
        return;
    }
    Add(std::span<const Item>(other.items));
}

int32_t ItemsCollection::AmountOf(ItemType type) const {
    const Item* entry = Find(type);
    return entry ? entry->amount : 0;
}

bool ItemsCollection::Contains(const Item& item) const {
    const Item* entry = Find(item.itemType);
    // A type with no entry fails even when the amount asked for is 0.
    return entry && entry->amount >= item.amount;
}

bool ItemsCollection::Contains(ItemType type) const {
    // An entry whose amount is 0 still counts as present.
    return Find(type) != nullptr;
}

bool ItemsCollection::Contains(const ItemsCollection& other) const {
    // Each entry is tested alone, and an empty other is contained in any collection.
    for (const Item& item : other.items)
        if (!Contains(item)) return false;
    return true;
}

Item ItemsCollection::GetItem(ItemType type) const {
    const Item* entry = Find(type);
    return entry ? *entry : Item();
}

std::string ItemsCollection::AsString() const {
    std::string text;
    for (const Item& item : items) {
        text += ToString(item.itemType);
        text += ':';
        text += std::to_string(item.amount);
        text += ' ';
    }
    return text;
}

} // namespace Grimward
