/*
 * Pays out item rewards: the same item goes into the player's inventory and the result, so both
 * receive equal amounts.
 */
#include "game/foundation/Reward.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ResolvedReward.h"

namespace Grimward {

void ItemReward::Grant(ResolvedReward& result, int amount) const {
    const Item item(itemType, amount);
    GameState::profile->inventory->Add(item);
    result.items.Add(item);
}

} // namespace Grimward
