/*
 * Keeps item amounts in a public vector, in order of first addition, with merging additions,
 * lookups by type and read-only iteration on top. The list constructors go through Add, so repeats
 * merge, while code that writes to the vector directly can leave several entries of one type.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Grimward {

// Ordered list of items. Additions merge by type; a copy keeps the other's entries exactly.
// Lookups by type always read the first entry of that type.
class ItemsCollection {
public:
    std::vector<Item> items;

    ItemsCollection() = default;
    explicit ItemsCollection(const Item& item) : items{item} {}
    ItemsCollection(ItemType type, int32_t amount) : items{Item(type, amount)} {}
    explicit ItemsCollection(std::span<const Item> toAdd) { Add(toAdd); }
    // Repeats merge here: credits 100 and credits 50 give one entry of 150.
    ItemsCollection(std::initializer_list<Item> toAdd) {
        Add(std::span<const Item>(toAdd.begin(), toAdd.size()));
    }
    ItemsCollection(const ItemsCollection&) = default;
    ItemsCollection& operator=(const ItemsCollection&) = default;
    // Declared because the virtual destructor would otherwise suppress the implicit moves.
    ItemsCollection(ItemsCollection&&) noexcept = default;
    ItemsCollection& operator=(ItemsCollection&&) noexcept = default;
    virtual ~ItemsCollection() = default;

    void Add(const Item& item);
    void Add(ItemType type, int32_t amount) { Add(Item(type, amount)); }
    void Add(std::span<const Item> toAdd);
    void Add(const ItemsCollection& other);

    int32_t AmountOf(ItemType type) const;
    bool Contains(const Item& item) const;
    bool Contains(ItemType type, int32_t amount) const { return Contains(Item(type, amount)); }
    bool Contains(ItemType type) const;
    bool Contains(const ItemsCollection& other) const;
    Item GetItem(ItemType type) const;

    int Count() const { return static_cast<int>(items.size()); }
    // A bad index throws std::out_of_range; a negative one converts to a huge size_t and throws
    // too.
    Item& operator[](int index) { return items.at(static_cast<size_t>(index)); }
    const Item& operator[](int index) const { return items.at(static_cast<size_t>(index)); }

    // "credits:250 crystals:5 "
    std::string AsString() const;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    // Null when the type has no entry. The pointer leads into the vector, so an addition that
    // reallocates it leaves the pointer dangling.
    const Item* Find(ItemType type) const;
};

} // namespace Grimward
