#pragma once
#include "game/Prelude.h"
#include "game/foundation/Reward.h"

#include "engine/json/JSONNode.h"

#include <memory>

namespace Grimward {

// Builds a reward from its JSON object; an unknown "rewardType" reads as a basic reward.
class RewardParser {
public:
    static std::shared_ptr<Reward> CreateRewardFromJSON(const JSONNode& node);
};

} // namespace Grimward
