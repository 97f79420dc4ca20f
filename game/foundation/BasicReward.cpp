/*
 * Grants, serialises and prints a reward whose amount is known in advance, so resolving it takes
 * no random draw and reports true even for a zero amount.
 */
#include "game/foundation/BasicReward.h"
#include "game/foundation/ExtMethods.h"

namespace Grimward {

bool BasicReward::ResolveReward(ResolvedReward& result) {
    Grant(result, m_amount);
    return true;
}

JSONNode BasicReward::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rewardType"] = "Basic";
    node["itemType"] = std::string(EnumName(itemType));
    node["itemAmount"] = m_amount;
    return node;
}

std::string BasicReward::AmountToString() const {
    return ExtMethods::ToShortString(m_amount);
}

} // namespace Grimward
