#include "game/meta/ui/BundleContentScreen.h"
#include "game/foundation/Item.h"
#include "game/foundation/Reward.h"
#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void BundleContentScreen::Show(std::shared_ptr<Package> package,
                               std::function<void(std::shared_ptr<Package>)> callback) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->package = std::move(package);
    m_settings->packageCallback = std::move(callback);
    ShowThisScreen();
}

void BundleContentScreen::Init() {
    m_package = m_settings ? m_settings->package : nullptr;
    m_callback = m_settings ? m_settings->packageCallback : nullptr;
    if (!m_package) return;
    if (title) title->text = m_package->name;
    if (subTitle) subTitle->text = m_package->subtitle;
    if (description) description->text = m_package->description;
    if (cover) {
        cover->sprite = PackagePanel::Cover(*m_package);
        cover->gameObject()->SetActive(cover->sprite != nullptr);
    }
    if (product) {
        product->gameObject()->SetActive(m_package->product != nullptr);
        if (m_package->product) product->Init(*m_package->product);
    }
    std::string label = "FREE";
    ItemType currency = ItemType::none;
    if (m_package->price) {
        const Item item = m_package->price->item();
        currency = item.itemType;
        label = (currency == ItemType::crystals ? "Crystals" : "") + std::string(" ") +
                std::to_string(item.amount);
    }
    if (purchaseButtonLabel) purchaseButtonLabel->text = label;
    if (priceIcon) {
        priceIcon->gameObject()->SetActive(currency != ItemType::none);
        if (currency != ItemType::none) priceIcon->sprite = SpriteManager::GetSprite(currency);
    }
}

void BundleContentScreen::OnPurchase() {
    auto package = m_package;
    auto callback = m_callback;
    if (callback && stack().empty()) {
        callback(package); // nowhere to go back to
        return;
    }
    // Bought once this screen is hidden: the received-items popup would otherwise close with it.
    if (callback) onScreenClose().Add([package, callback] { callback(package); });
    Back();
}

void BundleContentScreen::Dispose() {
    if (itemList) itemList->Dispose();
}

} // namespace Grimward
