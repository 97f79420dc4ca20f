#pragma once
#include "game/Prelude.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ItemType.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Grimward {

class ResolvedReward;
class Reward;

// One store offer: a product for a growing price, or a gift when unpriced, up to a purchase limit
// per restock (0: unlimited).
class Package {
public:
    static constexpr const char* kRestoredName = "CreatedFromJSON";

    explicit Package(std::string name);
    Package(std::string name, std::shared_ptr<Reward> reward);
    Package(std::string name, std::shared_ptr<Reward> reward, ItemType priceType, int priceAmount);
    virtual ~Package() = default;

    std::string name;
    std::string subtitle;
    std::string shortDescription;
    std::string description;
    // The table names the cover; it is drawn the first time a panel shows it, not at start
    // (PackagePanel::Cover).
    std::string coverName;
    std::shared_ptr<Sprite> coverImage;
    std::shared_ptr<GrowingPrice> price;
    int purchaseLimit = 0;
    int purchasesCount = 0;
    std::shared_ptr<Reward> product;

    bool free() const { return !price && purchaseLimitNotReached(); }
    bool purchaseLimitNotReached() const { return purchaseLimit == 0 || purchasesCount < purchaseLimit; }
    // Packages expose no query on their contents.
    bool Contains(ItemType) const { return false; }
    int AmountOf(ItemType) const { return 0; }

    void Refresh();
    // Charges the price (when there is one), counts the purchase and grants the product.
    bool Purchase(std::shared_ptr<ResolvedReward>& result);
    bool Purchase();

    // {"reward", "priceItemType"/"priceAmount" when priced, "purchaseCount"}
    JSONNode GetObjectJSON() const;
    static std::shared_ptr<Package> CreateFromJSON(const JSONNode& node);
};

} // namespace Grimward
