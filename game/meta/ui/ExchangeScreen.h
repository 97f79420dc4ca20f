/*
 * Declares the exchange page's state and the views it drives. The public Refs are wired from
 * outside and the code checks them before use, so a layout may leave some out. The private members
 * hold the current offer, which UpdateScreen refreshes from m_store and Purchasse acts on, and the
 * rows added since the page was last disabled.
 */
#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/Price.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class ExchangeHistoryRecord;
class InventoryItemUI;
class ItemUI;
class ResourcesStore;
class StoreSimpleScreen;
class ZVTimerUI;

// The store's page for trading crystals into credits or weapon XP, with the history of this visit.
class ExchangeScreen : public Behaviour {
public:
    // The leading space separates it from the product name that Init puts in front.
    static constexpr const char* kTitleSuffix = " EXCHANGE";

    Ref<StoreSimpleScreen> store;
    Ref<Text> screenTitle;
    Ref<ItemUI> fromItemUI, toItemUI;
    Ref<InventoryItemUI> inventoryFrom, inventoryTo;
    Ref<ItemUI> buttonPrice;
    Ref<GameObject> historyLabel;
    Ref<ScrollRect> historyScroll;
    // Init keeps this template hidden. Its parent is where new rows go, so without it
    // AddPurchaseRecord does nothing.
    Ref<ExchangeHistoryRecord> recordProto;
    // Builds a history row under the row template's parent (the list's template factory).
    std::function<ExchangeHistoryRecord*(Transform* parent)> makeRecord;
    Ref<GameObject> exchangingProcess;
    Ref<GameObject> PurchaseButton;
    Ref<GameObject> RestocksPanel;
    Ref<ZVTimerUI> restockTimer;
    Ref<Text> exchangesRemaining;

    void Init(ItemType productType, bool exitStoreOnClose);
    void UpdateScreen();
    void Purchasse();
    void Close();
    void AddPurchaseRecord(const Item& product, const Price& price, const std::string& bonus);
    void CleanUp();

    static std::string BonusText(int multiplier);
    const std::vector<Ref<ExchangeHistoryRecord>>& history() const { return m_history; }
    bool exitStoreOnClose() const { return m_exitStoreOnClose; }

protected:
    void OnDisable() override;

private:
    Routine DoExchange();
    void SetButtonInteractable(bool state);

    // Chooses what Close does: true leaves through the store's Back, false hides this page and
    // shows the store's main page.
    bool m_exitStoreOnClose = false;
    std::vector<Ref<ExchangeHistoryRecord>> m_history;
    ItemType m_productType = ItemType::credits;
    Item m_product;
    Price m_price;
    std::shared_ptr<ResourcesStore> m_store;
};

} // namespace Grimward
