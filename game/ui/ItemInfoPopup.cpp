/*
 * Fills the item popup in two modes, information and purchase, and wires its single tap action.
 * Both Show overloads record the item type first, then run InitPopup, which resets pictures and
 * buttons and takes either the weapon or the inventory branch; label, price and action follow.
 * Only the inventory branch subscribes to inventory changes, so UpdateVisual can rewrite the owned
 * total while the popup is open. StopListening runs before each setup and again on closing, which
 * keeps the popup to one subscription.
 */
#include "game/ui/ItemInfoPopup.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/app/GameState.h"
#include "game/foundation/Item.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Reward.h"
#include "game/meta/Package.h"
#include "game/meta/ui/StoreBase.h"
#include "game/ui/ItemUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Grimward {

namespace {
// A missing profile and a profile without an inventory both come out as null, so callers need just
// one test.
ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}
} // namespace

// Also runs when nothing was subscribed, as after a weapon. Without an inventory there is no event
// to leave.
void ItemInfoPopup::StopListening() {
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Remove(this, &ItemInfoPopup::UpdateVisual);
}

// The caller must set m_itemType beforehand: UpdateVisual, called from here, reads the member and
// not this parameter.
void ItemInfoPopup::InitPopup(ItemType type, bool buyMode) {
    gameObject()->SetActive(true);
    if (weaponImage) weaponImage->gameObject()->SetActive(false);
    if (itemImage) itemImage->gameObject()->SetActive(false);
    if (okButton) okButton->SetActive(!buyMode);
    if (buyButton) buyButton->SetActive(buyMode);
    // The popup can be shown again without closing. The subscription of the previous item has to
    // go first, or a second one would be added, or a weapon would inherit it.
    StopListening();
    if (Item::IsWeapon(type)) {
        if (weaponImage) {
            weaponImage->gameObject()->SetActive(true);
            weaponImage->sprite = SpriteManager::GetSprite(type);
        }
        std::shared_ptr<WeaponProto> model;
        // Weapons are found through their shard type. Empty rows are skipped and the first match
        // wins.
        for (const auto& row : WeaponManager::weaponDB)
            if (row && row->shardType == type) {
                model = row;
                break;
            }
        if (model) {
            if (title) title->text = ToUpper(model->name);
            if (description) description->text = model->description;
        } else {
            // A weapon type without a catalogue row still gets a readable popup.
            Debug::Log("No catalogue row for " + std::string(EnumName(type)));
            if (title) title->text = ToUpper(LocalizationManager::GetItemName(type));
            if (description) description->text.clear();
        }
        // Weapons leave before the subscription: their description comes from the catalogue and
        // holds no owned total to refresh.
        return;
    }
    if (itemImage) {
        itemImage->gameObject()->SetActive(true);
        itemImage->sprite = SpriteManager::GetSprite(type);
    }
    if (title) title->text = ToUpper(LocalizationManager::GetItemName(type));
    // The event reports later changes only, so the first text is written directly.
    UpdateVisual();
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Add(this, &ItemInfoPopup::UpdateVisual);
}

void ItemInfoPopup::UpdateVisual() {
    // The weapon test keeps an owned total from replacing a catalogue description.
    if (!description || Item::IsWeapon(m_itemType)) return;
    ItemManager* inventory = Inventory();
    const int owned = inventory ? inventory->AmountOf(m_itemType) : 0;
    description->text = DescriptionText(m_itemType, owned);
}

// With 250 owned, the text is "Total Amount: 250" with the number in white, an empty line, then
// the localized description.
std::string ItemInfoPopup::DescriptionText(ItemType type, int owned) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + temporary string.
    std::string key = "#";
    key += EnumName(type);
    key += "_DESC";
    std::string text = "Total Amount: <color=white>";
    text += std::to_string(owned);
    text += "</color>\n\n";
    text += LocalizationManager::GetLocalization(key);
    return text;
}

void ItemInfoPopup::Show(ItemType type) {
    m_itemType = type;
    InitPopup(type, false);
    if (price) price->gameObject()->SetActive(false);
    std::string label = "OK";
    m_buttonCallback = [this] { Close(); };
    if (type == ItemType::credits || type == ItemType::weaponXP) {
        const StorePage page = type == ItemType::credits ? StorePage::Credits : StorePage::WeaponXP;
        label = "BUY MORE";
        // The page is captured by value because the local is gone by the time of the tap, and the
        // store is looked up only then.
        m_buttonCallback = [page] {
            if (UI::Store) UI::Store->Show(page);
        };
    }
    if (okButtonText) okButtonText->text = label;
}

void ItemInfoPopup::Show(const Package& package, std::function<void()> callback) {
    m_itemType = package.product ? package.product->itemType : ItemType::none;
    InitPopup(m_itemType, true);
    std::string label = "BUY";
    // The cast also yields null for a package without a product, so the label stays "BUY". An item
    // amount of "50" gives "BUY x50".
    if (const auto* item = dynamic_cast<const ItemReward*>(package.product.get()))
        label += " x" + item->AmountToString();
    if (buyButtonText) buyButtonText->text = label;
    if (price) {
        // Set both ways, since the plain item variant hides the price and an earlier package may
        // have left it visible.
        price->gameObject()->SetActive(package.price != nullptr);
        if (package.price) price->Init(*package.price);
    }
    // The popup owns the callback until the next Show replaces it. The purchase action runs first
    // and the popup closes after it.
    m_buttonCallback = [this, callback = std::move(callback)] {
        if (callback) callback();
        Close();
    };
}

void ItemInfoPopup::OnTap() {
    if (m_buttonCallback) m_buttonCallback();
}

void ItemInfoPopup::Dispose() {
    StopListening();
}

void ItemInfoPopup::OnDisable() {
    // Every way of closing ends the listening, also a plain deactivation.
    StopListening();
    PopupBase::OnDisable();
}

} // namespace Grimward
