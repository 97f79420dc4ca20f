/*
 * Finds the current price in a row by the number of purchases made, and moves on only after a
 * successful charge.
 */
#include "game/foundation/GrowingPrice.h"

#include <algorithm>
#include <stdexcept>

namespace Grimward {

GrowingPrice::GrowingPrice(ItemType type, int32_t amount)
    : m_prices(std::make_shared<std::vector<Price>>(1, Price(type, amount))) {}

GrowingPrice::GrowingPrice(std::span<const Item> items) : m_prices(std::make_shared<std::vector<Price>>()) {
    for (const Item& item : items) m_prices->emplace_back(item);
}

GrowingPrice::GrowingPrice(std::span<const ItemsCollection> collections)
    : m_prices(std::make_shared<std::vector<Price>>()) {
    for (const ItemsCollection& collection : collections) m_prices->emplace_back(collection);
}

GrowingPrice::GrowingPrice(std::shared_ptr<std::vector<Price>> prices) : m_prices(std::move(prices)) {
    // Keeps m_prices non-null for the other methods; an empty row is allowed until price() is
    // called.
    if (!m_prices) m_prices = std::make_shared<std::vector<Price>>();
}

const Price& GrowingPrice::price() const {
    if (m_prices->empty()) throw std::logic_error("GrowingPrice without prices");
    size_t last = m_prices->size() - 1;
    // With three prices, index 0, 1, 2 and 5 pick entries 0, 1, 2 and 2. A negative index is
    // raised to 0 before the cast, which would otherwise make it huge.
    return (*m_prices)[std::min(static_cast<size_t>(std::max(index, 0)), last)];
}

bool GrowingPrice::Charge() {
    if (!price().Charge()) return false;
    // Counts on past the end of the row, so it stays the true number of purchases.
    ++index;
    return true;
}

void GrowingPrice::ForceSetPurchasesCount(int32_t count) {
    if (count < 0) throw std::invalid_argument("GrowingPrice::ForceSetPurchasesCount with a negative count");
    index = count;
}

} // namespace Grimward
