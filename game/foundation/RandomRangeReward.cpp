/*
 * Draws the amount at the moment of resolving, grants it through the shared item path and
 * describes the range as JSON or short text.
 */
#include "game/foundation/RandomRangeReward.h"
#include "game/foundation/ExtMethods.h"

#include "engine/core/Random.h"

namespace Grimward {

bool RandomRangeReward::ResolveReward(ResolvedReward& result) {
    // The integer draw leaves out its upper end, hence the + 1: for 5 to 7 it can give 5, 6 or 7.
    Grant(result, Random::Range(m_minAmount, m_maxAmount + 1));
    return true;
}

JSONNode RandomRangeReward::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rewardType"] = "RandomRange";
    node["itemType"] = std::string(EnumName(itemType));
    node["minAmount"] = m_minAmount;
    node["maxAmount"] = m_maxAmount;
    return node;
}

std::string RandomRangeReward::AmountToString() const {
    return ExtMethods::ToShortString(m_minAmount) + "-" + ExtMethods::ToShortString(m_maxAmount);
}

} // namespace Grimward
