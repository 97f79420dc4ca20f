#pragma once
#include "game/Prelude.h"
#include "game/meta/ui/StoreBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <memory>
#include <vector>

namespace Grimward {

class InventoryItemUI;
class ItemUI;
class Package;
class PackagePanel;
class Store;

// The tabbed store over the configured categories: bundles, resources, crystals, shipments and
// shard tokens (and two tabs for currencies nothing earns yet).
class StoreScreen : public StoreBase {
public:
    // The tabs in toggle order, each over the store table's category of the same name below.
    enum Tab : int { Bundles, Resources, Crystals, Shipments, ShardTokens, PVPCredits, GWCredits, kTabCount };
    static constexpr const char* kTabCategories[kTabCount] = {
        "Bundles", "Resources", "Crystals", "Shipments", "ShardTokens", "PVPCredits", "GWCredits"};
    // The tab a store page opens on: crystals have their own, credits and weapon XP are resources.
    static constexpr Tab TabFor(StorePage page) { return page == StorePage::Crystals ? Crystals : Resources; }
    static constexpr const char* kRefreshHeader = "Refresh?";
    static constexpr const char* kRefreshMessage =
        "Your items will refresh in Min Sec or you can refresh now for 50 Crystals.\n\nRemaining items "
        "will no longer be available to purchase";
    static constexpr const char* kRefreshed = "Success! Shards store refreshed.";

    Ref<GameObject> RefreshPanel;
    Ref<ItemUI> RefreshCost;
    Ref<PackagePanel> bundlePanel;
    Ref<PackagePanel> resourcesPanel;
    Ref<PackagePanel> crystalsPanel;
    Ref<PackagePanel> shardsPanel;
    std::array<Ref<Toggle>, kTabCount> toggles;
    Ref<InventoryItemUI> currency;

    void Show();
    void Show(StorePage page) override;
    void SwitchStore(int id);
    void Refresh();
    void ActualRefresh();
    void Callback(std::shared_ptr<Package> package);

    int currentTab() const { return m_id; }
    const std::shared_ptr<Store>& currentStore() const { return m_currentStore; }
    const std::vector<Ref<PackagePanel>>& content() const { return m_content; }

protected:
    void Init() override;
    void SaveState() override;
    void Dispose() override;

private:
    void SelectTab(int id);
    void DestroyContent();
    void UpdateRefreshCost();
    Ref<PackagePanel> TemplateFor(int id) const;

    std::shared_ptr<Store> m_currentStore;
    std::vector<Ref<PackagePanel>> m_content;
    int m_id = -1;
};

// The offers screen: the paid categories behind their tabs.
StoreScreen* BuildOffersScreen(Transform* screens);

} // namespace Grimward
