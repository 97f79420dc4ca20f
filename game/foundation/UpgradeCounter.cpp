/*
 * Sells levels one step at a time: the current level indexes a shared price table, and Upgrade
 * charges that entry before the level counter moves. The totals for planned and for past steps
 * walk the same table, so they agree with what a single step costs. Price lookups go through
 * PriceAt, which stretches the last entry over higher levels, so a short table still prices a long
 * climb.
 */
#include "game/foundation/UpgradeCounter.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace Grimward {

UpgradeCounter::UpgradeCounter(int firstLevel, int levelCap,
                               std::shared_ptr<const std::vector<Price>> upgradeCost)
    : levelCounter(firstLevel, levelCap), m_upgradeCost(std::move(upgradeCost)) {
    // A null table becomes an empty one, so costTable() has something to dereference; asking for a
    // price then throws in PriceAt.
    if (!m_upgradeCost) m_upgradeCost = std::make_shared<const std::vector<Price>>();
}

UpgradeCounter::UpgradeCounter(int firstLevel, int levelCap, std::vector<Price> upgradeCost)
    : UpgradeCounter(firstLevel, levelCap,
                     std::make_shared<const std::vector<Price>>(std::move(upgradeCost))) {}

static std::vector<Price> ToPrices(std::span<const ItemsCollection> collections) {
    std::vector<Price> prices;
    prices.reserve(collections.size());
    for (const ItemsCollection& collection : collections) prices.emplace_back(collection);
    return prices;
}

UpgradeCounter::UpgradeCounter(int firstLevel, int levelCap, std::span<const ItemsCollection> upgradeCost)
    : UpgradeCounter(firstLevel, levelCap, ToPrices(upgradeCost)) {}

// Out-of-range positions are clamped: with three entries, position -1 reads entry 0 and position 7
// reads entry 2. An empty table has nothing to clamp to and throws.
const Price& UpgradeCounter::PriceAt(int position) const {
    if (m_upgradeCost->empty()) throw std::logic_error("UpgradeCounter without a price table");
    size_t last = m_upgradeCost->size() - 1;
    return (*m_upgradeCost)[std::min(static_cast<size_t>(std::max(position, 0)), last)];
}

// With the cap tested first, no price is looked up there, so a capped counter answers false even
// with an empty table.
bool UpgradeCounter::upgradeAvailable() const {
    if (levelCapReached()) return false;
    return upgradeCost().chargeAvailable();
}

bool UpgradeCounter::Upgrade() {
    // A step at the cap would charge without raising the level.
    if (levelCapReached()) return false;
    // The price depends on the current level, so the charge has to come before the increment. A
    // refused charge leaves the level as it was.
    if (!upgradeCost().Charge()) return false;
    levelCounter.Increment();
    return true;
}

// Adds the entries from the current level up to, but not including, destLevel: going from 2 to 5
// sums entries 2, 3 and 4. The current level itself gives an empty price.
Price UpgradeCounter::GetUpgradePrice(int destLevel) const {
    Price total;
    if (destLevel < level()) {
        Debug::LogError("Error, desired level smaller than current level");
        return total;
    }
    for (int position = level(); position < destLevel; ++position) total.Add(PriceAt(position));
    return total;
}

// Worked out from the table, not from a record of payments: levels gained through ForceSetLevel
// count as if they had been bought.
ItemsCollection UpgradeCounter::GetConsumedResources() const {
    ItemsCollection total;
    for (int position = levelCounter.initialValue(); position < level(); ++position)
        total.Add(PriceAt(position));
    return total;
}

} // namespace Grimward
