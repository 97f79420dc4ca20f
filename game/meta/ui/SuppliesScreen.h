#pragma once
#include "game/Prelude.h"
#include "game/meta/ui/StoreBase.h"
#include "game/ui/INotifier.h"

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

#include <memory>
#include <vector>

namespace Grimward {

class ItemsStorePanel;
class LootboxStore;
class LootboxStorePanel;
class Package;
class PackagePanel;
class ZVTimerUI;

namespace MetaWidgets {
struct StoreRig;
}

// The daily supplies: the day's deals and the gift, then the crystal crates, with the carousel.
class SuppliesScreen : public StoreBase, public INotifier {
public:
    Ref<ZVTimerUI> restockTimer;
    Ref<ZVTimerUI> restockTimer2;
    Ref<PackagePanel> freeItemPanel;
    Ref<PackagePanel> shardsPanel;
    Ref<ItemsStorePanel> itemsPanel;
    Ref<LootboxStorePanel> lootboxPanel;
    Ref<GameObject> mainContent;
    Ref<RectTransform> vlg;
    Ref<ScrollRect> scrollRect;
    Ref<GameObject> restockButton;
    Ref<LootboxStore> lootboxStore;
    Ref<GameObject> storeScene;
    StorePage currentPage = StorePage::Default;

    void Show();
    void Show(StorePage page) override;
    void SwitchStore(StorePage page, bool exitStoreOnClose);
    void ShowMain();
    void OpenLootboxStore(std::shared_ptr<Package> package);
    void HideMain();
    void Purchase(std::shared_ptr<Package> package);
    void OnStoreRestocked();
    void ForceRestock();

    bool notify() const override;
    const std::vector<Ref<PackagePanel>>& content() const { return m_content; }

protected:
    void Init() override;
    void SaveState() override;
    void Dispose() override;
    void LateUpdate() override;

private:
    void BuildContent();
    void DestroyContent();
    void RebuildLayout();

    std::vector<Ref<PackagePanel>> m_content;
    bool m_rebuildLayout = false;
};

// The daily supplies: the deal cards over the store's dimmed counter, with a carousel of their own.
SuppliesScreen* BuildSuppliesScreen(Transform* screens, const MetaWidgets::StoreRig& rig);

} // namespace Grimward
