#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/ItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class GrowingPrice;
class Price;
class Reward;
class Weapon;

// One item, price, reward or weapon: an icon with an amount line. A tap without an action of the
// owner's opens the item information popup.
class ItemUI : public Behaviour {
public:
    static constexpr const char* kMissingStarsError = "Can't show weapon stars";

    Ref<Button> button;
    Ref<Image> image;
    Ref<Image> rarityImage;
    Ref<Image> starsImage;
    Ref<Text> amount;
    std::string amountPrefix;
    bool isPrice = false;
    bool dontShowCreditsTotalAmount = false;
    bool showInventoryAmount = false; // kept with the scene data; has no effect
    ItemType itemType = ItemType::none;
    std::function<void()> callback;

    void Init(const Item& item, std::function<void()> onTap);
    void Init(const Price& price);
    void Init(const GrowingPrice& growingPrice);
    void Init(const Reward& reward);
    void Init(const Weapon& weapon);
    void OnTap();
    void SetSprite(ItemType type);

    // The amount line of an item: owned is the inventory's amount of its type.
    static std::string AmountLine(const Item& item, int owned, bool isPrice, bool dontShowCreditsTotalAmount);
    // The amount text of a reward, or empty when the reward shows no amount (weapons, mods).
    static std::string RewardAmountText(const Reward& reward);

protected:
    void Start() override;
};

} // namespace Grimward
