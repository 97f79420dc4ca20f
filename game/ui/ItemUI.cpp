/*
 * Turns an item, price, reward or weapon into an icon, an amount line and, for weapons, stars and
 * a rarity colour. Each Init records the item type, which a later tap needs, and sets the sprite;
 * both price overloads pass through the item overload. That overload also replaces the tap action,
 * while the reward and weapon overloads leave it as it was.
 */
#include "game/ui/ItemUI.h"
#include "game/arsenal/Weapon.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Price.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Reward.h"
#include "game/arsenal/WeaponReward.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIColors.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Grimward {

namespace {

std::string Red(const std::string& s) {
    return "<color=red>" + s + "</color>";
}

// Counts as zero while no profile or inventory is loaded, so a price above zero then shows as not
// affordable.
int Owned(ItemType type) {
    return GameState::profile && GameState::profile->inventory ? GameState::profile->inventory->AmountOf(type)
                                                               : 0;
}

} // namespace

void ItemUI::Start() {
    if (button) button->onClick.Add(this, &ItemUI::OnTap);
}

// For 50 asked and 20 owned, a price reads "20/50" with the 20 in red, and a plain item reads
// "50". Owning exactly the asked amount is enough and stays uncoloured.
std::string ItemUI::AmountLine(const Item& item, int owned, bool isPrice, bool dontShowCreditsTotalAmount) {
    const int asked = item.amount;
    if (!isPrice) return ExtMethods::ToShortString(asked);
    // In this form the asked amount itself turns red when credits are short, as no owned amount is
    // there to carry the colour.
    if (item.itemType == ItemType::credits && dontShowCreditsTotalAmount) {
        const std::string text = ExtMethods::ToShortString(asked);
        return owned < asked ? Red(text) : text;
    }
    const std::string have = ExtMethods::ToShortString(owned);
    return (owned < asked ? Red(have) : have) + "/" + ExtMethods::ToShortString(asked);
}

std::string ItemUI::RewardAmountText(const Reward& reward) {
    if (auto* item = dynamic_cast<const ItemReward*>(&reward)) return item->AmountToString();
    return {};
}

void ItemUI::Init(const Item& item, std::function<void()> onTap) {
    itemType = item.itemType;
    SetSprite(itemType);
    // The owned amount is read once here. The line does not follow later inventory changes until
    // Init runs again.
    if (amount)
        amount->text = amountPrefix + AmountLine(item, Owned(itemType), isPrice, dontShowCreditsTotalAmount);
    callback = std::move(onTap);
}

void ItemUI::Init(const Price& price) {
    // The null action makes a tap on a price open the information popup.
    Init(price.item(), nullptr);
}

void ItemUI::Init(const GrowingPrice& growingPrice) {
    Init(growingPrice.item(), nullptr);
}

void ItemUI::Init(const Reward& reward) {
    itemType = reward.itemType;
    SetSprite(itemType);
    if (amount) {
        const bool itemReward = dynamic_cast<const ItemReward*>(&reward) != nullptr;
        // Switched both ways, so a view that showed a weapon before gets its amount line back for
        // an item reward.
        amount->gameObject()->SetActive(itemReward);
        if (itemReward) amount->text = amountPrefix + RewardAmountText(reward);
    }
    if (auto* weaponReward = dynamic_cast<const WeaponReward*>(&reward)) {
        if (starsImage)
            starsImage->sprite = SpriteManager::GetStarsRank(weaponReward->stars());
        else
            Debug::LogError(kMissingStarsError);
    }
}

void ItemUI::Init(const Weapon& weapon) {
    // A weapon is represented by its shard type, which then selects the icon, the rarity colour
    // and the popup's catalogue row.
    itemType = weapon.shardsType;
    SetSprite(itemType);
    if (amount) amount->gameObject()->SetActive(false);
    if (starsImage)
        starsImage->sprite = SpriteManager::GetStarsRank(weapon.stars.level());
    else
        Debug::LogError(kMissingStarsError);
}

void ItemUI::OnTap() {
    // The owner's action replaces the information popup; the two never both run for one tap.
    if (callback) {
        callback();
        return;
    }
    if (UI::ItemInfo) UI::ItemInfo->Show(itemType);
}

void ItemUI::SetSprite(ItemType type) {
    if (image) image->sprite = SpriteManager::GetSprite(type);
    // Other item types leave the rarity colour untouched.
    if (Item::IsWeapon(type) && rarityImage && UIColors::ME)
        rarityImage->color = UIColors::ME->RarityColor(type);
}

} // namespace Grimward
