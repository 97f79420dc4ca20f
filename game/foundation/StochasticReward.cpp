/*
 * Makes one random draw per resolve and grants either the full fixed amount or nothing; a miss
 * returns false and leaves inventory and result untouched.
 */
#include "game/foundation/StochasticReward.h"
#include "game/foundation/ExtMethods.h"

#include "engine/core/Random.h"

namespace Grimward {

bool StochasticReward::Granted(float u) const {
    // A sure chance is sure: the draw may be exactly 1, which would otherwise miss.
    if (probability >= 100) return true;
    // The comparison is strict: at 25 percent a draw of 0.2 grants and 0.25 misses, and at 0
    // percent even a draw of 0 misses.
    return 100.0 * static_cast<double>(u) < static_cast<double>(probability);
}

bool StochasticReward::ResolveReward(ResolvedReward& result) {
    if (!Granted(Random::value())) return false;
    Grant(result, m_amount);
    return true;
}

JSONNode StochasticReward::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rewardType"] = "Stochastic";
    node["itemType"] = std::string(EnumName(itemType));
    node["itemAmount"] = m_amount;
    node["probability"] = probability;
    return node;
}

std::string StochasticReward::AmountToString() const {
    return ExtMethods::ToShortString(m_amount);
}

} // namespace Grimward
