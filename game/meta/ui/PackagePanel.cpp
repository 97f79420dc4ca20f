/*
 * Draws store packages as tappable cards and builds the objects those cards are made of. A Make
 * function lays out one kind of card, wires its button to the virtual OnTap and keeps itself in
 * makeCopy, so that Copy can produce another like it. A fresh card has no package until Init hands
 * it one together with the buy callback. UpdateVisuals then fills the views from m_package,
 * skipping those the maker left unset. Depending on the class, a tap reaches the buy callback
 * directly, through the item popup or through the bundle screen.
 */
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
#include "game/meta/ui/MetaWidgets.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

// Switches the object itself; for a Ref to a component, the template below switches the object
// that carries it. An empty Ref is skipped in both, so a card may lack the view.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <class V> void SetShown(const Ref<V>& view, bool shown) {
    if (view) view->gameObject()->SetActive(shown);
}

// Gives an empty title for a package without a product, which clears the text a redrawn card had
// before.
std::string ItemTitle(const Package& package) {
    return package.product ? ToUpper(LocalizationManager::GetItemName(package.product->itemType)) : "";
}

} // namespace

// The sprite is stored on the package, so panels showing the same package share one lookup. A
// lookup that returns null is not remembered and is tried again on the next call.
std::shared_ptr<Sprite> PackagePanel::Cover(Package& package) {
    if (!package.coverImage && !package.coverName.empty())
        package.coverImage = SpriteManager::GetStoreCover(package.coverName);
    return package.coverImage;
}

// Both members are set before the redraw because UpdateVisuals reads m_package. A null package is
// accepted: the redraws return at once and the views keep what they showed.
void PackagePanel::Init(std::shared_ptr<Package> package, BuyCallback buyCallback) {
    m_package = std::move(package);
    m_buyCallback = std::move(buyCallback);
    UpdateVisuals();
}

// The new panel carries neither package nor callback, so the caller has to follow with Init.
// Returns null when no maker was set or when the maker returns null.
PackagePanel* PackagePanel::Copy() const {
    if (!makeCopy) return nullptr;
    PackagePanel* panel = makeCopy(transform()->parent());
    if (panel) panel->gameObject()->SetActive(true);
    return panel;
}

// Reads m_package without a check, so callers must have returned already on a null package, as the
// UpdateVisuals methods do. The limit is read afresh on each call, which lets a card unlock again
// as well as lock.
void PackagePanel::ShowLockState(const Ref<GameObject>& lockedPanel, const Ref<Button>& button) const {
    const bool open = m_package->purchaseLimitNotReached();
    SetShown(lockedPanel, !open);
    if (button) button->SetInteractable(open);
}

void PackagePanel::ShowBuyPopup() {
    if (!m_package || !UI::ItemInfo) return;
    // The callback holds a Ref and tests it when the popup's button is pressed, not when the popup
    // opens, since the panel may have gone in between.
    UI::ItemInfo->Show(*m_package, [self = Ref<PackagePanel>(this)] {
        if (self) self->OnBuy();
    });
}

// The redraw follows the callback, so a purchase that used up the limit by then shows the card as
// locked right away.
void PackagePanel::OnBuy() {
    if (m_buyCallback) m_buyCallback(m_package);
    UpdateVisuals();
}

// The title comes from the weapon's prototype rather than from the item's localized name. If no
// prototype is found, the title keeps its former text.
void ShardsStorePanel::UpdateVisuals() {
    if (!m_package) return;
    if (Title && m_package->product)
        if (auto proto = WeaponManager::GetWeaponProto(m_package->product->itemType))
            Title->text = ToUpper(proto->name);
    if (Item && m_package->product) Item->Init(*m_package->product);
    const bool open = m_package->purchaseLimitNotReached();
    if (Cost && m_package->price) Cost->Init(*m_package->price);
    // The price shows while the package can be bought and has a price; once sold out it gives way
    // to the locked overlay.
    SetShown(Cost, open && m_package->price);
    ShowLockState(LockedPanel, purchaseButton);
}

// The limit is tested here too, although ShowLockState disables the button, because it may have
// been reached since the last redraw.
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
        // Without a sprite the whole cover object is hidden, so no empty picture frame remains. A
        // later redraw that finds a sprite brings it back.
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
            // Adds the item type as a second line, so an amount of 50 becomes 50, a line break and
            // the type name in capitals. This relies on the Init above having just rewritten the
            // amount; otherwise each redraw would add one more line.
            FreeItem->amount->text += '\n';
            FreeItem->amount->text += ToUpper(std::string(EnumName(m_package->product->itemType)));
        }
    }
    const bool open = m_package->purchaseLimitNotReached();
    SetShown(FreeText, open);
    SetShown(notification, open);
    ShowLockState(LockedPanel, purchaseButton);
}

// Skips the popup and calls back at once, as nothing has to be paid. The limit check comes first
// so that a gift already taken is not requested again from a card not yet redrawn.
void FreeItemPanel::OnTap() {
    if (!m_package || !m_package->purchaseLimitNotReached()) return;
    if (m_buyCallback) m_buyCallback(m_package);
    UpdateVisuals();
}

std::string LootboxStorePanel::TitleText(const std::string& name) {
    static const std::string kCrate = " CRATE";
    std::string text = ToUpper(name);
    // The search string and its replacement are both six characters long, so replacing shifts
    // nothing. For "Epic Crate" the match is at 4 and the result is EPIC, a line break and CRATE;
    // the search goes on from 5. A name that begins with "Crate" has no space before it and stays
    // on one line.
    for (size_t at = text.find(kCrate); at != std::string::npos; at = text.find(kCrate, at + 1))
        text.replace(at, kCrate.size(), "\nCRATE");
    return text;
}

void LootboxStorePanel::UpdateVisuals() {
    if (!m_package) return;
    if (packageTitle) packageTitle->text = TitleText(m_package->name);
    if (packageShortDescription) packageShortDescription->text = m_package->shortDescription;
    if (packageImage) {
        // The picture comes from the crate itself, so a package of another type, or one without a
        // lootbox, gets a null sprite. This class has no lock overlay, and the purchase limit
        // plays no part in its drawing.
        const auto* crate = dynamic_cast<const LootboxPackage*>(m_package.get());
        packageImage->sprite =
            crate && crate->lootbox ? SpriteManager::GetLootboxSprite(crate->lootbox->resourceName) : nullptr;
    }
    if (packageCost && m_package->price) packageCost->Init(*m_package->price);
}

// Hands the package on without looking at its limit and without a redraw, which leaves both to the
// receiver of the callback.
void LootboxStorePanel::OnTap() {
    if (m_buyCallback) m_buyCallback(m_package);
}

void BundlesStorePanel::UpdateVisuals() {
    if (!m_package) return;
    // If no cover is found, the image keeps its present sprite and stays visible, unlike in
    // ItemsStorePanel, where it is hidden.
    if (coverImage && Cover(*m_package)) coverImage->sprite = m_package->coverImage;
    if (title) title->text = ToUpper(m_package->name);
    if (subTitle) subTitle->text = m_package->subtitle;
    if (shortDescription) shortDescription->text = m_package->shortDescription;
    const bool open = m_package->purchaseLimitNotReached();
    if (m_package->price) {
        const Item item = m_package->price->item();
        // A template can carry the price as plain text, as an item view or as both, and whichever
        // is set gets filled.
        if (cost) cost->text = std::string(EnumName(item.itemType)) + " " + std::to_string(item.amount);
        if (price) price->Init(*m_package->price);
    }
    SetShown(price, open && m_package->price);
    // A bundle's limit holds like every other package's: sold out, it locks.
    ShowLockState(LockedPanel, purchaseButton);
}

// Gives the buy callback to the content screen instead of calling it, so the purchase is decided
// there and this method does no redraw of its own.
void BundlesStorePanel::OnTap() {
    if (!m_package || !m_package->purchaseLimitNotReached() || !UI::BundleContent) return;
    UI::BundleContent->Show(m_package, m_buyCallback);
}

namespace {

using namespace UIKit;
using namespace MetaWidgets;

// A dimmed plate over a sold-out card, with its word.
GameObject* LockedOverlay(Transform* card, const std::string& word) {
    // The makers that lock their card add this after its other children, so that the shade lies
    // over them. It starts hidden, and ShowLockState turns it on during a redraw.
    Image* shade = Panel("Locked", card, Fill(4), Color(0.02f, 0.025f, 0.035f, 0.78f), false);
    Label("Word", shade->transform(), At({0.5f, 0.5f}, {0, 0}, {260, 50}), word, 30, Palette::Locked,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// A card whose whole face is its button.
Image* TapCard(Transform* parent, const std::string& name, Vector2 size, Button*& button) {
    // The button is returned through the reference because the caller still has to create the
    // panel whose OnTap it calls. Children laid on the card turn raycastTarget off so that taps on
    // them reach this button.
    Image* card = Panel(name, parent, At({0.5f, 0.5f}, {0, 0}, size), Palette::Panel);
    button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(card);
    return card;
}

// The offset y is taken from the card's top edge, so it is negative. The font size is the upper
// bound of the fit: with size 24 the text may shrink from 24 down to 14.
Text* CardTitle(Transform* card, float width, float y, const std::string& text = "", int size = 26,
                float height = 64) {
    Text* title = Label("Title", card, At({0.5f, 1}, {0, y}, {width, height}), text, size, Palette::Text,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    // Long weapon names shrink to one line rather than run into the picture.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 14;
    title->resizeTextMaxSize = size;
    title->raycastTarget = false;
    return title;
}

// Builds two layouts for one class: with a cover for the offers, and a compact one for the deals.
// The compact one leaves cover and shortDescription unset, and UpdateVisuals passes over them. The
// callers set makeCopy, since only they stand for one fixed choice of size and layout.
ItemsStorePanel* BuildItemsPanel(Transform* parent, Vector2 size, bool withCover) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "ItemsStorePanel", size, button);
    auto* panel = card->gameObject()->AddComponent<ItemsStorePanel>();
    // The handler is bound through the base class; as OnTap is virtual, the tap still reaches
    // ItemsStorePanel's own version.
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->purchaseButton = button;
    if (withCover) {
        // Widths follow the card with 15 units free on either side, so the 400 wide offer card
        // gets a 370 wide cover.
        Image* cover = Icon(card->transform(), At({0.5f, 1}, {0, -110}, {size.x - 30, 190}), nullptr);
        cover->raycastTarget = false;
        panel->cover = cover;
        panel->Title = CardTitle(card->transform(), size.x - 30, -240, "", 28);
        panel->shortDescription =
            Label("Short", card->transform(), At({0.5f, 1}, {0, -282}, {size.x - 30, 40}), "", 22,
                  Palette::Dim, TextAnchor::MiddleCenter);
        panel->shortDescription->raycastTarget = false;
        panel->product = PassiveItemView(card->transform(), "Product", {-70, -140}, 0.9f);
        panel->price = PassiveItemView(card->transform(), "Price", {70, -140}, 0.9f);
    } else {
        Label("Kind", card->transform(), At({0.5f, 1}, {0, -24}, {240, 30}), "SUPPLY", 22, Palette::Dim,
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
        panel->Title = CardTitle(card->transform(), 250, -56, "", 24, 40);
        panel->product = PassiveItemView(card->transform(), "Product", {0, 18}, 0.95f);
        panel->price = PassiveItemView(card->transform(), "Price", {0, -110}, 0.72f);
    }
    panel->price->isPrice = true;
    panel->LockedPanel = LockedOverlay(card->transform(), "SOLD OUT");
    return panel;
}

// The offer makers for shards and bundles place their views at fixed offsets chosen within this
// size, so changing it means going through those offsets as well.
const Vector2 kOfferCard{400, 560};

} // namespace

PackagePanel* MakeFreeItemPanel(Transform* parent) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "FreeItemPanel", kDealCard, button);
    auto* panel = card->gameObject()->AddComponent<FreeItemPanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->purchaseButton = button;
    Label("Kind", card->transform(), At({0.5f, 1}, {0, -24}, {240, 30}), "DAILY GIFT", 22, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    panel->Title = CardTitle(card->transform(), 240, -56, "", 24, 40);
    panel->FreeItem = PassiveItemView(card->transform(), "Item", {0, 14}, 0.95f);
    RT(panel->FreeItem.get())->SetSizeDelta({150, 170});
    Image* free =
        Panel("Free", card->transform(), At({0.5f, 0}, {0, 40}, {200, 56}), Color(0.16f, 0.42f, 0.2f, 1));
    // The plate lies over the card's button and would otherwise take the tap meant for it.
    free->raycastTarget = false;
    Label("Text", free->transform(), Fill(), "FREE", 30, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    // Refers to the plate, not to the label inside it, so hiding FreeText removes both when the
    // gift is taken.
    panel->FreeText = free->gameObject();
    panel->notification = Dot(card->transform(), At({1, 1}, {-18, -18}, {28, 28}))->gameObject();
    panel->LockedPanel = LockedOverlay(card->transform(), "TAKEN");
    // The maker stores itself, so a copied card can serve as a template in turn.
    panel->makeCopy = MakeFreeItemPanel;
    return panel;
}

PackagePanel* MakeShardsPanel(Transform* parent) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "ShardsStorePanel", kDealCard, button);
    auto* panel = card->gameObject()->AddComponent<ShardsStorePanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->purchaseButton = button;
    Label("Kind", card->transform(), At({0.5f, 1}, {0, -24}, {240, 30}), "WEAPON", 22, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    panel->Title = CardTitle(card->transform(), 250, -56, "", 24, 40);
    // The last argument asks for a view with stars, which the cost view below goes without.
    panel->Item = PassiveItemView(card->transform(), "Item", {0, 18}, 0.95f, true);
    panel->Cost = PassiveItemView(card->transform(), "Cost", {0, -110}, 0.72f);
    panel->Cost->isPrice = true;
    panel->LockedPanel = LockedOverlay(card->transform(), "SOLD OUT");
    panel->makeCopy = MakeShardsPanel;
    return panel;
}

PackagePanel* MakeDealItemsPanel(Transform* parent) {
    ItemsStorePanel* panel = BuildItemsPanel(parent, kDealCard, false);
    panel->makeCopy = MakeDealItemsPanel;
    return panel;
}

PackagePanel* MakeOfferItemsPanel(Transform* parent) {
    ItemsStorePanel* panel = BuildItemsPanel(parent, kOfferCard, true);
    panel->makeCopy = MakeOfferItemsPanel;
    return panel;
}

// Uses the same class as MakeShardsPanel, so drawing and tapping are identical and just the layout
// is larger. makeCopy has to name this maker, or copies would come out at deal size.
PackagePanel* MakeOfferShardsPanel(Transform* parent) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "ShardsStorePanel", kOfferCard, button);
    auto* panel = card->gameObject()->AddComponent<ShardsStorePanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->purchaseButton = button;
    Label("Kind", card->transform(), At({0.5f, 1}, {0, -36}, {360, 34}), "WEAPON SHARDS", 24, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    panel->Title = CardTitle(card->transform(), 360, -82, "", 30);
    panel->Item = PassiveItemView(card->transform(), "Item", {0, 50}, 1.6f, true);
    panel->Cost = PassiveItemView(card->transform(), "Cost", {0, -170}, 1);
    panel->Cost->isPrice = true;
    panel->LockedPanel = LockedOverlay(card->transform(), "SOLD OUT");
    panel->makeCopy = MakeOfferShardsPanel;
    return panel;
}

// Leaves the text field cost unset, so the price appears in the item view alone. The title,
// subtitle and description are placed below the cover at offsets from the card's top edge.
PackagePanel* MakeBundlePanel(Transform* parent) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "BundlesStorePanel", kOfferCard, button);
    auto* panel = card->gameObject()->AddComponent<BundlesStorePanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->purchaseButton = button;
    panel->coverImage = Icon(card->transform(), At({0.5f, 1}, {0, -125}, {370, 220}), nullptr);
    panel->coverImage->raycastTarget = false;
    panel->title = CardTitle(card->transform(), 370, -268, "", 30);
    panel->subTitle = Label("Subtitle", card->transform(), At({0.5f, 1}, {0, -310}, {370, 34}), "", 24,
                            Palette::Amber, TextAnchor::MiddleCenter);
    panel->shortDescription = Label("Short", card->transform(), At({0.5f, 1}, {0, -366}, {360, 70}), "", 22,
                                    Palette::Dim, TextAnchor::UpperCenter);
    panel->shortDescription->horizontalOverflow = HorizontalWrapMode::Wrap;
    for (Text* text : {panel->subTitle.get(), panel->shortDescription.get()}) text->raycastTarget = false;
    panel->price = PassiveItemView(card->transform(), "Price", {0, -185}, 0.9f);
    panel->price->isPrice = true;
    panel->LockedPanel = LockedOverlay(card->transform(), "SOLD OUT");
    panel->makeCopy = MakeBundlePanel;
    return panel;
}

// Sets up neither an overlay nor a purchaseButton, as LootboxStorePanel has no fields for them;
// the button's one task is to pass the tap to OnTap.
PackagePanel* MakeLootboxPanel(Transform* parent) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "LootboxStorePanel", kDealCard, button);
    auto* panel = card->gameObject()->AddComponent<LootboxStorePanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->packageTitle = CardTitle(card->transform(), 250, -44, "", 26);
    panel->packageTitle->color = Palette::Amber;
    panel->packageImage = Icon(card->transform(), At({0.5f, 0.5f}, {0, 30}, {150, 150}), nullptr);
    panel->packageImage->raycastTarget = false;
    // The two-line description between the picture and the price tag, clear of both.
    panel->packageShortDescription = Fit(Label("Short", card->transform(), At({0.5f, 0.5f}, {0, -64}, {250, 44}),
                                               "", 20, Palette::Dim, TextAnchor::MiddleCenter),
                                         16, true);
    panel->packageShortDescription->raycastTarget = false;
    panel->packageCost = PassiveItemView(card->transform(), "Cost", {0, -128}, 0.58f);
    panel->packageCost->isPrice = true;
    panel->makeCopy = MakeLootboxPanel;
    return panel;
}

} // namespace Grimward
