#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/ItemsCollection.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <array>
#include <string>
#include <utility>

namespace Grimward {

// The player's inventory: one amount per item type, every member present from the start.
class ItemManager {
public:
    ItemManager() { inventory.fill(0); }
    // Amounts only; the copy has no subscribers.
    ItemManager(const ItemManager& other) : inventory(other.inventory) {}
    ItemManager& operator=(const ItemManager&) = delete;

    void Add(ItemType currency, int32_t amount);
    void Add(const Item& item) { Add(item.itemType, item.amount); }
    void Add(const ItemsCollection& items);

    int32_t AmountOf(ItemType type) const { return inventory[Index(type)]; }
    bool Contains(ItemType type, int32_t amount) const { return AmountOf(type) >= amount; }
    bool Contains(ItemType type) const { return Contains(type, 1); }
    bool Contains(const Item& item) const { return Contains(item.itemType, item.amount); }
    bool Contains(const ItemsCollection& items) const;

    bool Remove(ItemType type, int32_t amount);
    bool Remove(ItemType type) { return Remove(type, 1); }
    bool Remove(const Item& item) { return Remove(item.itemType, item.amount); }
    // All or nothing: the summed amount per type is tested before anything is removed.
    bool Remove(const ItemsCollection& items);

    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);

    // [{"none":0},{"credits":250},...,]
    std::string ToString() const;

    // (type, amount) pairs in ascending type order.
    class const_iterator {
    public:
        const_iterator(const ItemManager* owner, int index) : m_owner(owner), m_index(index) {}
        std::pair<ItemType, int32_t> operator*() const {
            return {static_cast<ItemType>(m_index), m_owner->inventory[static_cast<size_t>(m_index)]};
        }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const ItemManager* m_owner;
        int m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kItemTypeCount}; }

    std::array<int32_t, kItemTypeCount> inventory{};
    Event<> onInventoryChange;
    Event<ItemType> onInsufficientCurrency;

private:
    static size_t Index(ItemType type);
    // Hands a weapon model to the weapon registry; defined in game/arsenal/FoundationArsenal.cpp.
    static void AddWeapon(ItemType model);
};

} // namespace Grimward
