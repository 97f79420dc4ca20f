#pragma once
#include "game/Prelude.h"
#include "game/foundation/Reward.h"

namespace Grimward {

// A fixed amount granted with a chance in percent.
class StochasticReward : public ItemReward {
public:
    StochasticReward(ItemType type, int amount, int probability)
        : ItemReward(type), m_amount(amount), probability(probability) {}

    // True when granted.
    bool ResolveReward(ResolvedReward& result) override;
    JSONNode GetObjectJSON() const override;
    int minAmount() const override { return m_amount; }
    int maxAmount() const override { return m_amount; }
    std::string AmountToString() const override;

    // The grant rule for one draw u in [0, 1].
    bool Granted(float u) const;

    int m_amount;
    int probability;
};

} // namespace Grimward
