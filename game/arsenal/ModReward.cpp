/*
 * Grants a newly generated mod and writes the reward as the JSON that RewardParser reads back.
 */
#include "game/arsenal/ModReward.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ModInventory.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ResolvedReward.h"

namespace Grimward {

bool ModReward::ResolveReward(ResolvedReward& result) {
    // Without a factory nothing is granted. The outcome travels in result.mods, as the return
    // value is false on both paths.
    if (!GameState::Mods) return false;
    auto mod = GameState::Mods->GenerateMod(minStars, maxStars);
    // Only a mod that really reached the inventory is shown as granted.
    if (GameState::profile->modInventory->Add(mod)) result.mods.push_back(mod);
    return false;
}

JSONNode ModReward::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rewardType"] = "Mod";
    node["minStars"] = minStars;
    node["maxStars"] = maxStars;
    return node;
}

} // namespace Grimward
