#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace Grimward {

class ItemUI;
class Package;

// One store package drawn from a template; locks itself once its purchase limit is reached.
class PackagePanel : public Behaviour {
public:
    using BuyCallback = std::function<void(std::shared_ptr<Package>)>;

    // Set on a template: builds a fresh panel like it, as copying the scene object would.
    std::function<PackagePanel*(Transform* parent)> makeCopy;

    // The package's cover sprite, drawn the first time a panel asks and kept on the package.
    static std::shared_ptr<Sprite> Cover(Package& package);

    void Init(std::shared_ptr<Package> package, BuyCallback buyCallback);
    // A new active panel from this template, under the template's parent.
    PackagePanel* Copy() const;
    virtual void UpdateVisuals() = 0;
    virtual void OnTap() = 0;

    const std::shared_ptr<Package>& package() const { return m_package; }

protected:
    // Shared by the shards, items and free panels: overlay on and button off once sold out.
    void ShowLockState(const Ref<GameObject>& lockedPanel, const Ref<Button>& button) const;
    // The buy variant of the item popup, whose button buys and redraws this panel.
    void ShowBuyPopup();
    void OnBuy();

    std::shared_ptr<Package> m_package;
    BuyCallback m_buyCallback;
};

// A weapon sold as shards: the daily deals' weapons and the configured shard categories.
class ShardsStorePanel : public PackagePanel {
public:
    Ref<Text> Title;
    Ref<ItemUI> Item;
    Ref<ItemUI> Cost;
    Ref<GameObject> LockedPanel;
    Ref<Button> purchaseButton;

    void UpdateVisuals() override;
    void OnTap() override;
};

// An item for a price.
class ItemsStorePanel : public PackagePanel {
public:
    Ref<Text> Title;
    Ref<ItemUI> product;
    Ref<ItemUI> price;
    Ref<GameObject> LockedPanel;
    Ref<Button> purchaseButton;
    // The configured categories' covers and texts, drawn when the template has the views.
    Ref<Image> cover;
    Ref<Text> shortDescription;

    void UpdateVisuals() override;
    void OnTap() override;
};

// The daily gift: taken at once.
class FreeItemPanel : public PackagePanel {
public:
    Ref<Text> Title;
    Ref<ItemUI> FreeItem;
    Ref<GameObject> FreeText;
    Ref<GameObject> LockedPanel;
    Ref<Button> purchaseButton;
    Ref<GameObject> notification;

    void UpdateVisuals() override;
    void OnTap() override;
};

// A crate package: a tap opens the crate carousel on it.
class LootboxStorePanel : public PackagePanel {
public:
    Ref<Text> packageTitle;
    Ref<Text> packageShortDescription;
    Ref<Image> packageImage;
    Ref<ItemUI> packageCost;

    // " CRATE" in the upper-case name becomes a line break before "CRATE".
    static std::string TitleText(const std::string& name);

    void UpdateVisuals() override;
    void OnTap() override;
    void ShowLootboxInfo() {}
};

// A configured bundle: a tap shows its content screen before buying.
class BundlesStorePanel : public PackagePanel {
public:
    Ref<Image> coverImage;
    Ref<Text> title;
    Ref<Text> subTitle;
    Ref<Text> shortDescription;
    Ref<Text> cost;
    Ref<ItemUI> price;
    Ref<Button> purchaseButton;
    Ref<GameObject> LockedPanel;

    void UpdateVisuals() override;
    void OnTap() override;
};

// The size of the deal cards; the supplies grid lays its cells out to it.
const Vector2 kDealCard{270, 340};

// The store's cards, one maker per kind; each card keeps its maker to copy itself for the list.
PackagePanel* MakeFreeItemPanel(Transform* parent);
PackagePanel* MakeShardsPanel(Transform* parent);
PackagePanel* MakeDealItemsPanel(Transform* parent);
PackagePanel* MakeOfferItemsPanel(Transform* parent);
PackagePanel* MakeOfferShardsPanel(Transform* parent);
PackagePanel* MakeBundlePanel(Transform* parent);
PackagePanel* MakeLootboxPanel(Transform* parent);

} // namespace Grimward
