/*
 * Runs the store page that swaps one resource for another. Init picks the resource store that
 * matches the product, and UpdateScreen reads the current rate from it into m_product and m_price,
 * which the views and Purchasse then use. A purchase goes through the DoExchange coroutine, which
 * waits, asks the store for the result, adds a history row and refreshes the page. Init has to
 * come before a purchase, since without a store both UpdateScreen and Purchasse return at once.
 */
#include "game/meta/ui/ExchangeScreen.h"
#include "game/foundation/EnumNames.h"
#include "game/app/GameState.h"
#include "game/meta/ui/ExchangeHistoryRecord.h"
#include "game/meta/ResourcesStore.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cctype>

namespace Grimward {

// Multipliers without a label, including the 1 that DoExchange starts from, give an empty string.
std::string ExchangeScreen::BonusText(int multiplier) {
    switch (multiplier) {
    case 2:
        return "2X!";
    case 3:
        return "3X!";
    case 10:
        return "10X LUCKY!";
    default:
        return "";
    }
}

void ExchangeScreen::Init(ItemType productType, bool exitStoreOnClose) {
    m_exitStoreOnClose = exitStoreOnClose;
    m_productType = productType;
    gameObject()->SetActive(true);
    if (recordProto) recordProto->gameObject()->SetActive(false);
    if (historyLabel) historyLabel->SetActive(false);
    if (PurchaseButton) PurchaseButton->SetActive(true);
    if (RestocksPanel) RestocksPanel->SetActive(false);
    std::string title(EnumName(productType));
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF. A name of "credits" would end up as "CREDITS EXCHANGE".
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (screenTitle) screenTitle->text = title + kTitleSuffix;
    // Cleared first so that a reopened page can't keep the previous product's store. The cast also
    // leaves null when the category is of another type.
    m_store = nullptr;
    if (GameState::Store)
        m_store = std::dynamic_pointer_cast<ResourcesStore>(GameState::Store->GetCategory(
            productType == ItemType::weaponXP ? StoreManager::kWeaponXP : StoreManager::kCredits));
    SetButtonInteractable(true);
    UpdateScreen();
}

void ExchangeScreen::UpdateScreen() {
    if (!m_store) return;
    // Fills both members, so it must run before the views below read them.
    m_store->GetExchangeRate(m_product, m_price);
    if (inventoryFrom) inventoryFrom->Init(m_price.item().itemType);
    if (inventoryTo) inventoryTo->Init(m_product.itemType);
    if (buttonPrice) buttonPrice->Init(m_price);
    if (fromItemUI) fromItemUI->Init(m_price);
    if (toItemUI) toItemUI->Init(m_product, nullptr);
    const int remaining = m_store->GetRemainingPurchases();
    if (exchangesRemaining)
        exchangesRemaining->text =
            "EXCHANGES REMAINING <color=white>" + std::to_string(remaining) + "</color>";
    if (remaining <= 0) {
        if (PurchaseButton) PurchaseButton->SetActive(false);
        if (RestocksPanel) RestocksPanel->SetActive(true);
        if (restockTimer && GameState::Store) restockTimer->Init(GameState::Store->timer);
    } else {
        if (PurchaseButton) PurchaseButton->SetActive(true);
        if (RestocksPanel) RestocksPanel->SetActive(false);
    }
}

void ExchangeScreen::SetButtonInteractable(bool state) {
    if (!PurchaseButton) return;
    if (auto* button = PurchaseButton->GetComponent<Button>()) button->SetInteractable(state);
}

void ExchangeScreen::Purchasse() {
    if (!m_store) return;
    if (!m_price.chargeAvailable()) {
        m_price.Charge(); // fails and raises the shortfall dialog
        return;
    }
    // One exchange per tap: the button waits for the running one.
    SetButtonInteractable(false);
    StartCoroutine(DoExchange());
}

Routine ExchangeScreen::DoExchange() {
    if (exchangingProcess) exchangingProcess->SetActive(true);
    co_await Wait::Realtime(Random::Range(0.5f, 1.5f));
    if (exchangingProcess) exchangingProcess->SetActive(false);
    // The row shows the price as it stood when the exchange began, since UpdateScreen refills
    // m_price afterwards.
    const Price paid = m_price;
    Item item;
    int bonus = 1;
    // A failed exchange adds no row and leaves the page as it was, but the button still comes back
    // below.
    if (m_store && m_store->Exchange(item, bonus)) {
        if (historyLabel) historyLabel->SetActive(true);
        AddPurchaseRecord(item, paid, BonusText(bonus));
        UpdateScreen();
    }
    SetButtonInteractable(true);
}

void ExchangeScreen::Close() {
    if (m_exitStoreOnClose) {
        if (store) store->Back();
        return;
    }
    gameObject()->SetActive(false);
    if (store) store->ShowMain();
}

void ExchangeScreen::AddPurchaseRecord(const Item& product, const Price& price, const std::string& bonus) {
    if (!recordProto || !makeRecord) return;
    ExchangeHistoryRecord* record = makeRecord(recordProto->transform()->parent());
    if (!record) return;
    record->gameObject()->SetActive(true);
    record->Init(product, price, bonus);
    m_history.emplace_back(record);
    if (historyScroll && historyScroll->content) {
        // The layout is rebuilt at once so that the scroll position is set against a content
        // height that already includes the new row.
        LayoutRebuilder::ForceRebuildLayoutImmediate(historyScroll->content.get());
        historyScroll->SetVerticalNormalizedPosition(0);
    }
}

void ExchangeScreen::CleanUp() {
    for (auto& record : m_history)
        if (record) Object::Destroy(record->gameObject());
    m_history.clear();
}

// The history lasts for one showing of the page. The button is restored here too, because a page
// disabled during DoExchange's wait has not yet reached the line that does it.
void ExchangeScreen::OnDisable() {
    CleanUp();
    SetButtonInteractable(true);
}

} // namespace Grimward
