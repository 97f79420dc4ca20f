#pragma once
#include "game/Prelude.h"
#include "game/foundation/Reward.h"

#include <vector>

namespace Grimward {

// One of a list of amounts, each equally likely.
class DiscreteRangeReward : public ItemReward {
public:
    DiscreteRangeReward(ItemType type, std::vector<int> amounts)
        : ItemReward(type), m_amount(std::move(amounts)) {}

    bool ResolveReward(ResolvedReward& result) override;
    JSONNode GetObjectJSON() const override;
    // The first and the last element, not the smallest and largest.
    int minAmount() const override { return m_amount.empty() ? 0 : m_amount.front(); }
    int maxAmount() const override { return m_amount.empty() ? 0 : m_amount.back(); }
    std::string AmountToString() const override;

    std::vector<int> m_amount;
};

} // namespace Grimward
