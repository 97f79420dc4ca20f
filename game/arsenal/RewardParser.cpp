/*
 * Rebuilds the concrete reward that a JSON node describes, choosing the class by its "rewardType"
 * string and reading just the fields that class takes. RewardContainer uses it to turn a saved
 * list back into live rewards.
 */
#include "game/arsenal/RewardParser.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/DiscreteRangeReward.h"
#include "game/arsenal/ModReward.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/RandomRangeReward.h"
#include "game/foundation/StochasticReward.h"
#include "game/arsenal/WeaponReward.h"

namespace Grimward {

std::shared_ptr<Reward> RewardParser::CreateRewardFromJSON(const JSONNode& node) {
    const std::string kind = node["rewardType"].Value();
    // Handled before the item type is parsed, since ModReward writes no "itemType".
    if (kind == "Mod") return std::make_shared<ModReward>(node["minStars"].AsInt(), node["maxStars"].AsInt());

    const ItemType type = ParseUtils::ParseEnum<ItemType>(node["itemType"].Value());
    if (kind == "Stochastic")
        return std::make_shared<StochasticReward>(type, node["itemAmount"].AsInt(),
                                                  node["probability"].AsInt());
    if (kind == "RandomRange")
        return std::make_shared<RandomRangeReward>(type, node["minAmount"].AsInt(),
                                                   node["maxAmount"].AsInt());
    if (kind == "DiscreteRange") {
        std::vector<int> amounts;
        const JSONNode& array = node["amount"];
        for (int i = 0; i < array.Count(); ++i) amounts.push_back(array[i].AsInt());
        return std::make_shared<DiscreteRangeReward>(type, std::move(amounts));
    }
    if (kind == "Weapon") return std::make_shared<WeaponReward>(type, node["stars"].AsInt());
    // Basic rewards are not matched by name but arrive here as the fallback, so a new kind has to
    // be tested above this line.
    return std::make_shared<BasicReward>(type, node["itemAmount"].AsInt());
}

} // namespace Grimward
