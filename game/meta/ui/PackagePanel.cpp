#include "game/meta/ui/PackagePanel.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Reward.h"
#include "game/meta/ui/BundleContentScreen.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/Package.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"

namespace Grimward {

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class V> void SetShown(const Ref<V>& view, bool shown) {
    if (view) view->gameObject()->SetActive(shown);
}

std::string ItemTitle(const Package& package) {
    return package.product ? ToUpper(LocalizationManager::GetItemName(package.product->itemType)) : "";
}

} // namespace

std::shared_ptr<Sprite> PackagePanel::Cover(Package& package) {
    if (!package.coverImage && !package.coverName.empty())
        package.coverImage = SpriteManager::GetStoreCover(package.coverName);
    return package.coverImage;
}

void PackagePanel::Init(std::shared_ptr<Package> package, BuyCallback buyCallback) {
    m_package = std::move(package);
    m_buyCallback = std::move(buyCallback);
    UpdateVisuals();
}

PackagePanel* PackagePanel::Copy() const {
    if (!makeCopy) return nullptr;
    PackagePanel* panel = makeCopy(transform()->parent());
    if (panel) panel->gameObject()->SetActive(true);
    return panel;
}

void PackagePanel::ShowLockState(const Ref<GameObject>& lockedPanel, const Ref<Button>& button) const {
    const bool open = m_package->purchaseLimitNotReached();
    SetShown(lockedPanel, !open);
    if (button) button->SetInteractable(open);
}

void PackagePanel::ShowBuyPopup() {
    if (!m_package || !UI::ItemInfo) return;
    UI::ItemInfo->Show(*m_package, [self = Ref<PackagePanel>(this)] {
        if (self) self->OnBuy();
    });
}

void PackagePanel::OnBuy() {
    if (m_buyCallback) m_buyCallback(m_package);
    UpdateVisuals();
}

void ShardsStorePanel::UpdateVisuals() {
    if (!m_package) return;
    if (Title && m_package->product)
        if (auto proto = WeaponManager::GetWeaponProto(m_package->product->itemType))
            Title->text = ToUpper(proto->name);
    if (Item && m_package->product) Item->Init(*m_package->product);
    const bool open = m_package->purchaseLimitNotReached();
    if (Cost && m_package->price) Cost->Init(*m_package->price);
    SetShown(Cost, open && m_package->price);
    ShowLockState(LockedPanel, purchaseButton);
}

void ShardsStorePanel::OnTap() {
    if (m_package && m_package->purchaseLimitNotReached()) ShowBuyPopup();
}

void ItemsStorePanel::UpdateVisuals() {
    if (!m_package) return;
    if (Title) Title->text = ItemTitle(*m_package);
    if (product && m_package->product) product->Init(*m_package->product);
    const bool open = m_package->purchaseLimitNotReached();
    if (price && m_package->price) price->Init(*m_package->price);
    SetShown(price, open && m_package->price);
    if (cover) {
        cover->sprite = Cover(*m_package);
        cover->gameObject()->SetActive(cover->sprite != nullptr);
    }
    if (shortDescription) shortDescription->text = m_package->shortDescription;
    ShowLockState(LockedPanel, purchaseButton);
}

void ItemsStorePanel::OnTap() {
    if (m_package && m_package->purchaseLimitNotReached()) ShowBuyPopup();
}

void FreeItemPanel::UpdateVisuals() {
    if (!m_package) return;
    if (Title) Title->text = ItemTitle(*m_package);
    if (FreeItem && m_package->product) {
        FreeItem->Init(*m_package->product);
        if (FreeItem->amount) {
            FreeItem->amount->text += '\n';
            FreeItem->amount->text += ToUpper(std::string(EnumName(m_package->product->itemType)));
        }
    }
    const bool open = m_package->purchaseLimitNotReached();
    SetShown(FreeText, open);
    SetShown(notification, open);
    ShowLockState(LockedPanel, purchaseButton);
}

void FreeItemPanel::OnTap() {
    if (!m_package || !m_package->purchaseLimitNotReached()) return;
    if (m_buyCallback) m_buyCallback(m_package);
    UpdateVisuals();
}

std::string LootboxStorePanel::TitleText(const std::string& name) {
    static const std::string kCrate = " CRATE";
    std::string text = ToUpper(name);
    for (size_t at = text.find(kCrate); at != std::string::npos; at = text.find(kCrate, at + 1))
        text.replace(at, kCrate.size(), "\nCRATE");
    return text;
}

void LootboxStorePanel::UpdateVisuals() {
    if (!m_package) return;
    if (packageTitle) packageTitle->text = TitleText(m_package->name);
    if (packageShortDescription) packageShortDescription->text = m_package->shortDescription;
    if (packageImage) {
        const auto* crate = dynamic_cast<const LootboxPackage*>(m_package.get());
        packageImage->sprite =
            crate && crate->lootbox ? SpriteManager::GetLootboxSprite(crate->lootbox->resourceName) : nullptr;
    }
    if (packageCost && m_package->price) packageCost->Init(*m_package->price);
}

void LootboxStorePanel::OnTap() {
    if (m_buyCallback) m_buyCallback(m_package);
}

void BundlesStorePanel::UpdateVisuals() {
    if (!m_package) return;
    if (coverImage && Cover(*m_package)) coverImage->sprite = m_package->coverImage;
    if (title) title->text = ToUpper(m_package->name);
    if (subTitle) subTitle->text = m_package->subtitle;
    if (shortDescription) shortDescription->text = m_package->shortDescription;
    const bool open = m_package->purchaseLimitNotReached();
    if (m_package->price) {
        const Item item = m_package->price->item();
        if (cost) cost->text = std::string(EnumName(item.itemType)) + " " + std::to_string(item.amount);
        if (price) price->Init(*m_package->price);
    }
    SetShown(price, open && m_package->price);
    // A bundle's limit holds like every other package's: sold out, it locks.
    ShowLockState(LockedPanel, purchaseButton);
}

void BundlesStorePanel::OnTap() {
    if (!m_package || !m_package->purchaseLimitNotReached() || !UI::BundleContent) return;
    UI::BundleContent->Show(m_package, m_buyCallback);
}

} // namespace Grimward
