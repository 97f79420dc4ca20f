#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"

#include "engine/json/JSONNode.h"

#include <string>

namespace Grimward {

class ResolvedReward;

// Something the player will receive; resolving grants it and records what was granted.
class Reward {
public:
    explicit Reward(ItemType itemType) : itemType(itemType) {}
    virtual ~Reward() = default;

    // Grants the reward and records it in result; the kinds say what true means.
    virtual bool ResolveReward(ResolvedReward& result) = 0;
    virtual JSONNode GetObjectJSON() const = 0;

    ItemType itemType;
};

// A reward of an amount of one item type.
class ItemReward : public Reward {
public:
    explicit ItemReward(ItemType type) : Reward(type) {}

    virtual int minAmount() const = 0;
    virtual int maxAmount() const = 0;
    virtual std::string AmountToString() const = 0;

protected:
    // Adds the amount to the player's inventory and records the item.
    void Grant(ResolvedReward& result, int amount) const;
};

} // namespace Grimward
