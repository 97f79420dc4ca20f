/*
 * Declares an item reward whose size is unknown until it is resolved; before that, callers can
 * read just its two bounds.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/Reward.h"

namespace Grimward {

// A uniform amount from min to max, both included.
class RandomRangeReward : public ItemReward {
public:
    // The bounds are stored as given, neither checked nor swapped, so pass the smaller one first.
    RandomRangeReward(ItemType type, int minAmount, int maxAmount)
        : ItemReward(type), m_minAmount(minAmount), m_maxAmount(maxAmount) {}

    bool ResolveReward(ResolvedReward& result) override;
    JSONNode GetObjectJSON() const override;
    int minAmount() const override { return m_minAmount; }
    int maxAmount() const override { return m_maxAmount; }
    std::string AmountToString() const override;

    int m_minAmount;
    int m_maxAmount;
};

} // namespace Grimward
