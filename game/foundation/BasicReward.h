/*
 * Models a reward whose minimum and maximum are the same stored number, so callers that ask for a
 * range through the base interface can treat a fixed amount like a random one.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/Reward.h"

namespace Grimward {

// A fixed amount.
class BasicReward : public ItemReward {
public:
    BasicReward(ItemType type, int amount) : ItemReward(type), m_amount(amount) {}
    explicit BasicReward(const Item& item) : BasicReward(item.itemType, item.amount) {}

    bool ResolveReward(ResolvedReward& result) override;
    JSONNode GetObjectJSON() const override;
    int minAmount() const override { return m_amount; }
    int maxAmount() const override { return m_amount; }
    std::string AmountToString() const override;

    int m_amount;
};

} // namespace Grimward
