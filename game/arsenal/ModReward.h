#pragma once
#include "game/Prelude.h"
#include "game/foundation/Reward.h"

namespace Grimward {

// A freshly generated mod; its stars follow the factory's own weights, not these bounds.
class ModReward : public Reward {
public:
    ModReward(int minStars, int maxStars) : Reward(ItemType::mod), minStars(minStars), maxStars(maxStars) {}

    bool ResolveReward(ResolvedReward& result) override;
    JSONNode GetObjectJSON() const override;

    int minStars;
    int maxStars;
};

} // namespace Grimward
