#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/app/GameState.h"
#include "game/meta/ui/ExchangeScreen.h"
#include "game/meta/ui/FreeShopCratePopup.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/Package.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Grimward {

void StoreSimpleScreen::Show() {
    Show(StorePage::Default);
}

void StoreSimpleScreen::Show(StorePage page) {
    if (isCurrent()) {
        SwitchStore(page, false);
        return;
    }
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->storePage = page;
    ShowThisScreen();
}

void StoreSimpleScreen::Init() {
    if (GameState::Store) {
        GameState::Store->onRestock.Remove(this, &StoreSimpleScreen::OnStoreRestocked);
        GameState::Store->onRestock.Add(this, &StoreSimpleScreen::OnStoreRestocked);
    }
    SwitchStore(m_settings ? m_settings->storePage : StorePage::Default, true);
}

void StoreSimpleScreen::SwitchStore(StorePage page, bool exitStoreOnClose) {
    switch (page) {
    case StorePage::Default:
        ShowMain();
        break;
    case StorePage::Credits:
        ExchangeCredits(exitStoreOnClose);
        break;
    case StorePage::WeaponXP:
        ExchangeWeaponXP(exitStoreOnClose);
        break;
    case StorePage::Lootboxes:
        OpenLootboxStore(nullptr);
        break;
    case StorePage::Crystals:
        break;
    }
}

void StoreSimpleScreen::ShowMain() {
    currentPage = StorePage::Default;
    if (exchangeScreen) exchangeScreen->gameObject()->SetActive(false);
    if (lootboxStore) lootboxStore->gameObject()->SetActive(false);
    if (suppliesNotification) suppliesNotification->SetActive(supplies && supplies->notify());
    if (mainContent) mainContent->SetActive(true);
    if (storeScene) storeScene->SetActive(true);
    if (restockTimer && GameState::Store) restockTimer->Init(GameState::Store->timer);
    if (freeShopCrate) freeShopCrate->UpdateVisuals();
    if (auto crates =
            GameState::Store ? GameState::Store->GetCategory(StoreManager::kLootboxStore) : nullptr) {
        for (size_t i = 0; i < crates->packages.size() && i < crateNames.size() && i < cratePrices.size();
             ++i) {
            const auto& package = crates->packages[i];
            if (crateNames[i]) crateNames[i]->text = package->name;
            if (cratePrices[i] && package->price) cratePrices[i]->Init(*package->price);
        }
    }
    RebuildLayout();
    RebuildLayout();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    m_rebuildLayout = true;
}

void StoreSimpleScreen::ExchangeCredits(bool exitStore) {
    HideMain();
    currentPage = StorePage::Credits;
    if (exchangeScreen) exchangeScreen->Init(ItemType::credits, exitStore);
}

void StoreSimpleScreen::ExchangeWeaponXP(bool exitStore) {
    HideMain();
    currentPage = StorePage::WeaponXP;
    if (exchangeScreen) exchangeScreen->Init(ItemType::weaponXP, exitStore);
}

void StoreSimpleScreen::OpenLootboxStore(std::shared_ptr<Package> package) {
    HideMain();
    // The carousel's camera glides along this counter's crates, so the scene stays.
    if (storeScene) storeScene->SetActive(true);
    currentPage = StorePage::Lootboxes;
    if (!lootboxStore || !GameState::Store) return;
    auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
    lootboxStore->Init(crates ? crates->packages : std::vector<std::shared_ptr<Package>>{},
                       std::move(package));
}

void StoreSimpleScreen::OpenSupplies() {
    if (supplies) supplies->Show();
}

void StoreSimpleScreen::OpenOffers() {
    if (offers) offers->Show();
}

void StoreSimpleScreen::HideMain() {
    if (mainContent) mainContent->SetActive(false);
}

void StoreSimpleScreen::SaveState() {
    if (m_settings) m_settings->storePage = currentPage;
}

void StoreSimpleScreen::OnStoreRestocked() {
    if (exchangeScreen && exchangeScreen->gameObject()->activeSelf()) exchangeScreen->UpdateScreen();
    m_rebuildLayout = true;
}

void StoreSimpleScreen::Dispose() {
    if (GameState::Store) GameState::Store->onRestock.Remove(this, &StoreSimpleScreen::OnStoreRestocked);
    if (lootboxStore) lootboxStore->gameObject()->SetActive(false);
    if (storeScene) storeScene->SetActive(false);
}

void StoreSimpleScreen::LateUpdate() {
    if (!m_rebuildLayout) return;
    m_rebuildLayout = false;
    RebuildLayout();
}

void StoreSimpleScreen::RebuildLayout() {
    if (vlg) LayoutRebuilder::ForceRebuildLayoutImmediate(vlg.get());
}

void StoreSimpleScreen::ForceRestock() {
    if (GameState::Store) GameState::Store->Restock();
}

bool StoreSimpleScreen::notify() const {
    return GameState::Shipments && GameState::Shipments->freeShopChestAvailable();
}

} // namespace Grimward
