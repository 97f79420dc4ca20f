/*
 * Draws one entry of the amount list by index and grants it, so an amount listed twice has twice
 * the chance; an empty list grants nothing and reports false.
 */
#include "game/foundation/DiscreteRangeReward.h"
#include "game/foundation/ExtMethods.h"

#include "engine/core/Random.h"

namespace Grimward {

bool DiscreteRangeReward::ResolveReward(ResolvedReward& result) {
    if (m_amount.empty()) return false;
    const int index = Random::Range(0, static_cast<int>(m_amount.size()));
    Grant(result, m_amount[static_cast<size_t>(index)]);
    return true;
}

JSONNode DiscreteRangeReward::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rewardType"] = "DiscreteRange";
    node["itemType"] = std::string(EnumName(itemType));
    JSONNode amounts = JSONNode::Array();
    for (int amount : m_amount) amounts.Add(JSONNode(amount));
    node["amount"] = amounts;
    return node;
}

std::string DiscreteRangeReward::AmountToString() const {
    // For the list 5, 20, 10 the text runs from 5 to 10.
    return ExtMethods::ToShortString(minAmount()) + "-" + ExtMethods::ToShortString(maxAmount());
}

} // namespace Grimward
