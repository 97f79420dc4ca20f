#pragma once
#include "game/Prelude.h"

#include "game/foundation/Item.h"

namespace Grimward {

// Turns minutes of idle income into rewards for the activities and the store.
class ITimeToRewardConverter {
public:
    virtual ~ITimeToRewardConverter() = default;

    virtual Item GetCreditsReward(float minutes) const = 0;
    virtual Item GetWeaponXPReward(float minutes) const = 0;
    virtual Item GetMetalReward(float minutes) const = 0;
    virtual Item GetReward(ItemType type, float minutes) const = 0;
    virtual int GetRewardAmount(ItemType type, float minutes) const = 0;
};

} // namespace Grimward
