/*
 * Buys levels with items from the profile's inventory. The cost depends on the current level, so
 * it is removed before the level rises, and a failed removal leaves the level as it was.
 */
#include "game/foundation/ChargeableCounter.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

#include <algorithm>
#include <stdexcept>

namespace Grimward {

ChargeableCounter::ChargeableCounter(int firstLevel, int levelCap,
                                     std::shared_ptr<const std::vector<ItemsCollection>> upgradeCost)
    : levelCounter(firstLevel, levelCap), m_upgradeCost(std::move(upgradeCost)) {
    if (!m_upgradeCost || m_upgradeCost->empty())
        throw std::invalid_argument("ChargeableCounter without costs");
}

const ItemsCollection& ChargeableCounter::upgradeCost() const {
    // The constructor refuses an empty list, so this cannot wrap. Levels past the end repeat the
    // last cost: with three costs, level 5 reads index 2.
    size_t last = m_upgradeCost->size() - 1;
    return (*m_upgradeCost)[std::min(static_cast<size_t>(std::max(level(), 0)), last)];
}

bool ChargeableCounter::upgradeAvailable() const {
    return requirement.IsRequirementMet() && !levelCapReached() &&
           GameState::profile->inventory->Contains(upgradeCost());
}

bool ChargeableCounter::Upgrade() {
    if (!upgradeAvailable()) return false;
    if (!GameState::profile->inventory->Remove(upgradeCost())) return false;
    levelCounter.Increment();
    return true;
}

} // namespace Grimward
