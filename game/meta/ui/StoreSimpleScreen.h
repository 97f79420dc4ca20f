#pragma once
#include "game/Prelude.h"
#include "game/meta/ui/StoreBase.h"
#include "game/ui/INotifier.h"

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace Grimward {

class ExchangeScreen;
class FreeShopCratePopup;
class ItemUI;
class LootboxStore;
class StoreScreen;
class SuppliesScreen;
class Package;
class UI;
class ZVTimerUI;

// The store of the bottom menu: a main page over the store's 3D counter with the exchanges, the
// crates and the free shop crate, and the two exchange pages.
class StoreSimpleScreen : public StoreBase, public INotifier {
public:
    Ref<ZVTimerUI> restockTimer;
    Ref<ExchangeScreen> exchangeScreen;
    Ref<GameObject> mainContent;
    Ref<RectTransform> vlg;
    Ref<ScrollRect> scrollRect;
    Ref<GameObject> storeScene;
    Ref<FreeShopCratePopup> freeShopCrate;
    Ref<LootboxStore> lootboxStore;
    // The main page's ways into the daily supplies (with its gift dot) and the configured offers.
    Ref<SuppliesScreen> supplies;
    Ref<StoreScreen> offers;
    Ref<GameObject> suppliesNotification;
    // The crate entries of the main page, filled from the crate store when the page shows.
    std::vector<Ref<Text>> crateNames;
    std::vector<Ref<ItemUI>> cratePrices;
    StorePage currentPage = StorePage::Default;

    void Show();
    void Show(StorePage page) override;
    void SwitchStore(StorePage page, bool exitStoreOnClose);
    void ShowMain();
    void ExchangeCredits(bool exitStore);
    void ExchangeWeaponXP(bool exitStore);
    void OpenLootboxStore(std::shared_ptr<Package> package);
    void HideMain();
    void OnStoreRestocked();
    void ForceRestock();
    void OpenSupplies();
    void OpenOffers();

    bool notify() const override;
    // What the badge shows, read from the shipments alone.
    static bool FreeCrateWaiting();

protected:
    void Init() override;
    void SaveState() override;
    void Dispose() override;
    void LateUpdate() override;

private:
    void RebuildLayout();
    bool m_rebuildLayout = false;
};

// The store of the bottom menu (its main page, the exchange pages and the 3D counter behind them),
// registered as the UI's store screen.
StoreSimpleScreen* BuildStoreScreens(Transform* screens, UI& ui);

} // namespace Grimward
