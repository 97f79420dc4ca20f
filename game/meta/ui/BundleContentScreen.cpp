/*
 * Presents one package in full and passes it to a callback when the buy button is pressed. Show
 * puts the package and callback into the screen settings, Init copies them into members and fills
 * the widgets, and OnPurchase runs the callback either at once or when the screen closes.
 * BuildBundleContentScreen creates the widgets that Init later fills, so texts and sprites start
 * empty there.
 */
#include "game/meta/ui/BundleContentScreen.h"
#include "game/foundation/Item.h"
#include "game/foundation/Reward.h"
#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/SpriteManager.h"
#include "game/meta/ui/MetaWidgets.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void BundleContentScreen::Show(std::shared_ptr<Package> package,
                               std::function<void(std::shared_ptr<Package>)> callback) {
    // A new settings object for each call, so nothing from an earlier bundle carries over. It is
    // filled before ShowThisScreen because Init takes its data from it.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->package = std::move(package);
    m_settings->packageCallback = std::move(callback);
    ShowThisScreen();
}

void BundleContentScreen::Init() {
    // Without settings both members are cleared, and the return below leaves the widgets as they
    // were.
    m_package = m_settings ? m_settings->package : nullptr;
    m_callback = m_settings ? m_settings->packageCallback : nullptr;
    if (!m_package) return;
    if (title) title->text = m_package->name;
    if (subTitle) subTitle->text = m_package->subtitle;
    if (description) description->text = m_package->description;
    // A package with no cover sprite hides the image object instead of showing an empty frame.
    if (cover) {
        cover->sprite = PackagePanel::Cover(*m_package);
        cover->gameObject()->SetActive(cover->sprite != nullptr);
    }
    // The view is hidden when the package has no product, and the pointer is dereferenced only
    // when there is one.
    if (product) {
        product->gameObject()->SetActive(m_package->product != nullptr);
        if (m_package->product) product->Init(*m_package->product);
    }
    // These defaults stand when the package has no price: the button reads FREE and, with the
    // currency left at none, the price icon is hidden.
    std::string label = "FREE";
    ItemType currency = ItemType::none;
    if (m_package->price) {
        const Item item = m_package->price->item();
        currency = item.itemType;
        // Only crystals are named in the text: a price of 500 crystals gives "Crystals 500", while
        // another currency gives a space and the number and relies on the icon.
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
    // Local copies, captured by value below, keep the package and callback alive and unchanged
    // even if the members are replaced before the close handler runs.
    auto package = m_package;
    auto callback = m_callback;
    if (callback && stack().empty()) {
        callback(package); // nowhere to go back to
        return;
    }
    // Bought once this screen is hidden: the received-items popup would otherwise close with it.
    if (callback) onScreenClose().Add([package, callback] { callback(package); });
    // Comes after the handler is registered, so the close that Back causes can trigger it. With no
    // callback the button just goes back.
    Back();
}

void BundleContentScreen::Dispose() {
    if (itemList) itemList->Dispose();
}

using namespace UIKit;
using namespace MetaWidgets;

BundleContentScreen* BuildBundleContentScreen(Transform* screens) {
    RectTransform* rt = Rect("BundleContentScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<BundleContentScreen>();
    Image* backdrop = Panel("Backdrop", rt, Fill(), Color(0.02f, 0.025f, 0.04f, 0.96f), false);
    backdrop->raycastTarget = false;
    ScreenTopBar(rt, "BUNDLE", screen, {ItemType::crystals});
    Image* panel = Panel("Panel", rt, At({0.5f, 0.5f}, {0, -10}, {1300, 720}), Palette::Panel);
    Transform* p = panel->transform();
    screen->cover = Icon(p, At({0, 1}, {320, -230}, {520, 325}), nullptr);
    screen->title = Label("Title", p, At({1, 1}, {-330, -70}, {600, 60}), "", 44, Palette::Amber,
                          TextAnchor::MiddleLeft, FontStyle::Bold);
    screen->subTitle = Label("Subtitle", p, At({1, 1}, {-330, -126}, {600, 40}), "", 28, Palette::Accent);
    screen->description = Label("Description", p, At({1, 1}, {-330, -250}, {600, 180}), "", 26, Palette::Text,
                                TextAnchor::UpperLeft);
    screen->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    Label("Contains", p, At({0, 0}, {320, 300}, {520, 40}), "CONTAINS", 24, Palette::Dim,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->product = PassiveItemView(p, "Product", {0, 0}, 1.3f);
    // The view is created at {0, 0}, then anchored to the panel's bottom left corner and placed
    // from there. Its x of 320 lines it up with the cover and the CONTAINS heading.
    RT(screen->product.get())->SetAnchors({0, 0}, {0, 0});
    RT(screen->product.get())->SetAnchoredPosition({320, 180});
    screen->itemList = BuildItemsList(p, At({1, 0}, {-330, 320}, {600, 120}));
    ButtonParts buy = MakeButton("Buy", p, At({1, 0}, {-330, 100}, {460, 100}), "", Palette::CallToAction, 36);
    buy.button->onClick.Add(screen, &BundleContentScreen::OnPurchase);
    screen->purchaseButtonLabel = buy.label;
    // Moves the centred text 30 units right to leave room for the price icon at the button's left
    // edge.
    RT(buy.label)->SetAnchoredPosition({30, 0});
    buy.label->alignment = TextAnchor::MiddleCenter;
    screen->priceIcon = Icon(buy.button->transform(), At({0, 0.5f}, {56, 0}, {60, 60}), nullptr);
    // The icon lies over the button, so it is kept out of raycasts and a tap there lands on the
    // button itself.
    screen->priceIcon->raycastTarget = false;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
