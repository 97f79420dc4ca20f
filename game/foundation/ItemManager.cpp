/*
 * Changes, tests, saves and restores the amounts held per item type. A currency change follows a
 * fixed order: the amount is stored, subscribers and the EventManager are told, and then the
 * profile is saved, so listeners already read the new amount. Weapon models leave this path in Add
 * and go to the weapon registry. The collection versions work through the single-item ones, so
 * each entry raises its own events and its own save.
 */
#include "game/foundation/ItemManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/JSONUtils.h"
#include "game/foundation/ParseUtils.h"

#include <climits>
#include <stdexcept>

namespace Grimward {

// Turns a number outside the enum into an exception before it can index past the array.
size_t ItemManager::Index(ItemType type) {
    auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= kItemTypeCount)
        throw std::out_of_range("ItemType " + std::to_string(index) + " is not an item type");
    return static_cast<size_t>(index);
}

void ItemManager::Add(ItemType currency, int32_t amount) {
    if (Item::IsWeapon(currency)) {
        // A weapon model becomes one owned weapon in the weapon registry, whatever the amount.
        AddWeapon(currency);
    } else {
        inventory[Index(currency)] = SaturatingAdd(inventory[Index(currency)], amount);
        onInventoryChange();
        EventManager::TriggerEventCurrencyAdded(currency, amount);
    }
    GameState::SaveProfile();
}

void ItemManager::Add(const ItemsCollection& items) {
    for (const Item& item : items) Add(item);
}

bool ItemManager::Contains(const ItemsCollection& items) const {
    for (const Item& item : items)
        if (!Contains(item)) return false;
    return true;
}

bool ItemManager::Remove(ItemType type, int32_t amount) {
    // A refusal changes nothing and saves nothing; it only tells the onInsufficientCurrency
    // subscribers.
    if (AmountOf(type) < amount) {
        onInsufficientCurrency(type);
        return false;
    }
    // Widened before the minus sign, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    inventory[Index(type)] = SaturatingAdd(inventory[Index(type)], -static_cast<int64_t>(amount));
    onInventoryChange();
    EventManager::TriggerEventCurrencyRemoved(type, amount);
    GameState::SaveProfile();
    return true;
}

bool ItemManager::Remove(const ItemsCollection& items) {
    // Entries of one type are summed, so a collection copied with repeated types cannot remove half.
    std::array<int64_t, kItemTypeCount> needed{};
    for (const Item& item : items) {
        // With 7 credits held and two entries of 5, the running sum reaches 5 and then 10, so the
        // second entry refuses the whole collection while nothing has been removed yet.
        needed[Index(item.itemType)] += item.amount;
        if (AmountOf(item.itemType) < needed[Index(item.itemType)]) {
            onInsufficientCurrency(item.itemType);
            return false;
        }
    }
    for (const Item& item : items) Remove(item.itemType, item.amount);
    return true;
}

JSONNode ItemManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    for (int i = 0; i < kItemTypeCount; ++i) {
        // Types with nothing in stock are left out of the document.
        if (inventory[static_cast<size_t>(i)] < 1) continue;
        node[std::string(EnumName(static_cast<ItemType>(i)))] = inventory[static_cast<size_t>(i)];
    }
    return node;
}

// Sets just the types the document names; the others keep their present amounts. As zero amounts
// are not written, a full restore needs a freshly built manager.
void ItemManager::LoadFromJSON(const JSONNode& node) {
    if (!node.IsObject()) return;
    for (const auto& member : node) {
        // Only the type is taken from the parsed key; the amount is read separately below.
        const Item item = ParseUtils::ParseItem(member.key, 0);
        // Only positive amounts are written.
        inventory[Index(item.itemType)] = JSONUtils::SavedInt(node, member.key, 0, INT_MAX, 0);
    }
}

// Lists every type, including those at zero, unlike GetObjectJSON.
std::string ItemManager::ToString() const {
    std::string text = "[";
    for (int i = 0; i < kItemTypeCount; ++i) {
        text += "{\"";
        text += EnumName(static_cast<ItemType>(i));
        text += "\":";
        text += std::to_string(inventory[static_cast<size_t>(i)]);
        text += "},";
    }
    text += "]";
    return text;
}

} // namespace Grimward
