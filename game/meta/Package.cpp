/*
 * Sells a product: the price is charged first, then the purchase is counted, the product resolved
 * into a result and the profile saved. A package without a price skips the charge. The JSON form
 * carries the reward, price and count but no name or limit, so a restored package gets fixed
 * values for those.
 */
#include "game/meta/Package.h"
#include "game/foundation/EnumNames.h"
#include "game/app/GameState.h"
#include "game/foundation/ParseUtils.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/Reward.h"
#include "game/arsenal/RewardParser.h"

namespace Grimward {

Package::Package(std::string name_) : name(std::move(name_)) {}

Package::Package(std::string name_, std::shared_ptr<Reward> reward)
    : name(std::move(name_)), purchaseLimit(1), product(std::move(reward)) {}

Package::Package(std::string name_, std::shared_ptr<Reward> reward, ItemType priceType, int priceAmount)
    : name(std::move(name_)), price(std::make_shared<GrowingPrice>(priceType, priceAmount)), purchaseLimit(1),
      product(std::move(reward)) {}

// The price grows with purchases, so it is reset together with the count; resetting one alone
// would leave them out of step.
void Package::Refresh() {
    if (price) price->Reset();
    purchasesCount = 0;
}

// A failed charge leaves the count untouched, sets result to null and saves nothing. On success
// result is a new object, empty when there is no product. The purchase limit is not tested here,
// so callers check purchaseLimitNotReached() themselves.
bool Package::Purchase(std::shared_ptr<ResolvedReward>& result) {
    if (price && !price->Charge()) {
        result = nullptr;
        return false;
    }
    ++purchasesCount;
    result = std::make_shared<ResolvedReward>();
    if (product) product->ResolveReward(*result);
    GameState::SaveProfile();
    return true;
}

bool Package::Purchase() {
    std::shared_ptr<ResolvedReward> ignored;
    return Purchase(ignored);
}

JSONNode Package::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    if (product) node["reward"] = product->GetObjectJSON();
    if (price) {
        node["priceItemType"] = std::string(EnumName(price->item().itemType));
        node["priceAmount"] = price->item().amount;
    }
    node["purchaseCount"] = purchasesCount;
    return node;
}

// Gives null when the node holds no reward. Both constructors used here set the limit to 1, so a
// package saved with a count of 1 comes back as sold out.
std::shared_ptr<Package> Package::CreateFromJSON(const JSONNode& node) {
    if (!node.HasKey("reward")) return nullptr;
    auto reward = RewardParser::CreateRewardFromJSON(node["reward"]);
    std::shared_ptr<Package> package;
    // The key is written for priced packages alone, so its absence marks a gift. A priced one also
    // hands the saved count to its price, which tracks purchases separately from the package.
    if (node.HasKey("priceItemType")) {
        package = std::make_shared<Package>(kRestoredName, reward,
                                            ParseUtils::ParseEnum<ItemType>(node["priceItemType"].Value()),
                                            node["priceAmount"].AsInt());
        package->price->ForceSetPurchasesCount(node["purchaseCount"].AsInt());
    } else {
        package = std::make_shared<Package>(kRestoredName, reward);
    }
    package->purchasesCount = node["purchaseCount"].AsInt();
    return package;
}

} // namespace Grimward
