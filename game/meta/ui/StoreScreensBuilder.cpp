/*
 * Builds the store in code: a small 3D counter, the screens and pages in front of it, and the
 * energy popup. BuildStoreScreens makes the scene once, as a StoreRig, and passes it to the
 * supplies screen and to two crate carousels, so they share one camera and one root. Card builders
 * produce templates that the screens hide and copy, each template naming its own builder in
 * makeCopy. The rig has to come first, because the carousels take their poses from it. Finished
 * screens are left inactive and reached through the UI registry or links on the store screen.
 */
#include "game/meta/ui/StoreScreensBuilder.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/combat/camera/CameraController.h"
#include "game/content/CrateContent.h"
#include "game/content/CrateModels.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/RoomBuilder.h"
#include "game/content/StoreContent.h"
#include "game/content/WeaponContent.h"
#include "game/app/GameState.h"
#include "game/meta/ui/BundleContentScreen.h"
#include "game/meta/ui/ExchangeHistoryRecord.h"
#include "game/meta/ui/ExchangeScreen.h"
#include "game/meta/ui/FreeShopCratePopup.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SummonSceneLootbox.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/meta/ui/WeaponBundlesPopup.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsListUI.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

using namespace UIKit;


// Builds an item view that keeps its own working button, unlike PassiveItemView below. The scale
// acts on the whole view, picture and text together. The cast is not tested, so BuildItemView has
// to return something with a RectTransform.
ItemUI* ItemView(Transform* parent, const std::string& name, Vector2 position, float scale = 1) {
    ItemUI* view = BuildItemView(parent, name);
    auto* rt = dynamic_cast<RectTransform*>(view->transform());
    rt->SetAnchoredPosition(position);
    rt->SetLocalScale(Vector3(scale, scale, 1));
    return view;
}

// The store's counter: the three crystal crates on a lit bench, seen by the store's own camera,
// with a close pose in front of each crate for the carousel.
struct StoreRig {
    // These are bare pointers into the scene. The rig owns nothing, and a copy of it is good only
    // while root lives.
    GameObject* root = nullptr;
    CameraController* camera = nullptr;
    // The two lists run in parallel, one entry per crate: index i holds the farther view of crate
    // i here and the nearer one in poses.
    std::vector<Transform*> initPoses;
    std::vector<Transform*> poses;
    Transform* home = nullptr;
};

// Creates an empty object that serves only as a place and a direction for the camera. Eye and
// lookAt are both in the parent's local space, so a pose follows the scene root wherever it
// stands. The two points must differ, or there is no direction to look in.
Transform* Pose(Transform* parent, const std::string& name, Vector3 eye, Vector3 lookAt) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(eye);
    go->transform()->SetLocalRotation(Quaternion::LookRotation(lookAt - eye));
    return go->transform();
}

// Sets up the counter, camera and lights under one root and returns with that root switched off,
// so the scene costs nothing on view until a screen activates it.
StoreRig BuildStoreScene() {
    StoreRig rig;
    GameObject* root = GameObject::Create("StoreScene");
    rig.root = root;
    // Everything else is placed in local coordinates, so moving the whole set means changing only
    // this line.
    root->transform()->SetPosition(Vector3(0, -60, 430));
    Transform* t = root->transform();
    RoomBuilder::Decor("Floor", t, {0, -0.05f, 0}, {8, 0.1f, 8},
                       WeaponContent::Solid(Color(0.06f, 0.07f, 0.09f, 1)));
    RoomBuilder::Decor("Counter", t, {0, 0.35f, 0}, {2.8f, 0.7f, 0.7f},
                       WeaponContent::Solid(Color(0.14f, 0.17f, 0.21f, 1)));
    // The slab is 0.03 thick around 0.71, which puts its upper face at 0.725, the height at which
    // the crates are set down below. Change one without the other and the crates float or sink.
    RoomBuilder::Decor("CounterTop", t, {0, 0.71f, 0}, {2.9f, 0.03f, 0.78f},
                       WeaponContent::Solid(Color(0.2f, 0.24f, 0.29f, 1)));
    RoomBuilder::Decor("CounterStrip", t, {0, 0.6f, -0.36f}, {2.7f, 0.025f, 0.01f},
                       WeaponContent::Glow(Color(0.3f, 0.85f, 0.95f, 1)));
    RoomBuilder::Decor("BackWall", t, {0, 1.2f, 1.2f}, {6, 2.4f, 0.1f},
                       WeaponContent::Solid(Color(0.08f, 0.1f, 0.13f, 1)));
    for (float x : {-2.0f, 2.0f})
        RoomBuilder::Decor("WallLight", t, {x, 1.6f, 1.14f}, {0.06f, 1.2f, 0.02f},
                           WeaponContent::Glow(Color(1, 0.72f, 0.2f, 1)));
    // The crate screens' models of the three store crates, so the counter shows what the icons show.
    if (!Resources::HasPrefab(std::string(CrateContent::kModelFolder) + "CrateStore1"))
        CrateContent::Register();
    // The factor i - 1 turns 0, 1, 2 into -1, 0, 1. The crates therefore stand at -0.9, 0 and 0.9,
    // and the outer two are turned by 12 degrees in opposite directions.
    constexpr float kSpacing = 0.9f;
    for (int i = 0; i < 3; ++i) {
        const float x = kSpacing * float(i - 1);
        // Prefab names count from 1 while the loop counts from 0, so i = 2 loads CrateStore3.
        const std::string path =
            std::string(CrateContent::kModelFolder) + "CrateStore" + std::to_string(i + 1);
        // A missing model leaves its place on the counter empty, but its poses are still added
        // below, so pose indexes keep matching the crates.
        if (auto prefab = Resources::LoadPrefab(path)) {
            GameObject* crate = Object::Instantiate(prefab, t);
            crate->transform()->SetLocalPositionAndRotation({x, 0.725f, 0.05f},
                                                            Quaternion::Euler(0, 12.0f * float(i - 1), 0));
            crate->transform()->SetLocalScale(Vector3::one * 1.15f);
        }
        // The carousel frames the crate left of centre: its popup takes the right of the screen.
        const float eyeX = x + 0.32f;
        // Both poses of a crate share eyeX and the target and differ only in height and distance:
        // 1.55 and -2.5 here, 1.3 and -1.75 in the nearer one. For the right crate, x = 0.9 gives
        // an eyeX of 1.22.
        rig.initPoses.push_back(
            Pose(t, "CrateView" + std::to_string(i) + "From", {eyeX, 1.55f, -2.5f}, {eyeX, 0.9f, 0.05f}));
        rig.poses.push_back(
            Pose(t, "CrateView" + std::to_string(i), {eyeX, 1.3f, -1.75f}, {eyeX, 0.9f, 0.05f}));
    }
    rig.home = Pose(t, "StoreView", {0, 1.55f, -2.6f}, {0, 0.85f, 0});
    // The camera starts exactly where the StoreView pose above stands. The numbers are written out
    // again here, so both places have to change together.
    GameObject* camGo = GameObject::Create("StoreCamera", t);
    camGo->transform()->SetLocalPosition({0, 1.55f, -2.6f});
    camGo->transform()->SetLocalRotation(
        Quaternion::LookRotation(Vector3(0, 0.85f, 0) - Vector3(0, 1.55f, -2.6f)));
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.015f, 0.02f, 0.03f, 1);
    cam->fieldOfView = 40;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 20;
    rig.camera = camGo->AddComponent<CameraController>();
    rig.camera->GyroscopeEnabled = false;
    auto add = [t](const char* name, Vector3 p, Color c, float intensity, float range) {
        GameObject* go = GameObject::Create(name, t);
        go->transform()->SetLocalPosition(p);
        auto* light = go->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = c;
        light->intensity = intensity;
        light->range = range;
    };
    add("KeyLight", {0.8f, 2.2f, -1.2f}, Color(0.7f, 0.8f, 1, 1), 3, 6);
    add("WarmLight", {-1.4f, 1.2f, -0.6f}, Color(1, 0.65f, 0.3f, 1), 1.5f, 3);
    root->SetActive(false);
    return rig;
}

// A card of the main page with a title, a line of text and an optional button.
Image* Card(Transform* parent, const std::string& name, const Place& p, const std::string& title,
            const std::string& text, const Color& color) {
    Image* card = Panel(name, parent, p, Palette::Panel);
    // The lines keep 20 clear on either side, so a card 420 wide gets text 380 wide. Both hang
    // from the top edge, which leaves the lower part of the card for the caller's button.
    Label("Title", card->transform(), At({0.5f, 1}, {0, -40}, {p.size.x - 40, 48}), title, 32, color,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* line = Label("Text", card->transform(), At({0.5f, 1}, {0, -100}, {p.size.x - 40, 70}), text, 24,
                       Palette::Text, TextAnchor::UpperCenter);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    return card;
}

// Builds the crystal exchange as a page inside the store screen. Links run both ways: page->store
// leads back to the screen and screen.exchangeScreen leads here. Texts that depend on the trade
// are created empty.
void BuildExchangePage(StoreSimpleScreen& screen, Transform* parent) {
    RectTransform* rt = Rect("ExchangePage", parent, Fill());
    auto* page = rt->gameObject()->AddComponent<ExchangeScreen>();
    page->store = &screen;
    screen.exchangeScreen = page;
    Image* panel = Panel("Panel", rt, At({0.5f, 0.5f}, {0, 40}, {1300, 760}), Palette::Panel);
    Transform* body = panel->transform();
    page->screenTitle = Label("Title", body, At({0.5f, 1}, {0, -50}, {1000, 60}), "", 42, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts close = MakeButton("Close", body, At({1, 1}, {-56, -50}, {72, 72}), "X");
    close.button->onClick.Add(page, &ExchangeScreen::Close);
    page->inventoryFrom = Counter(body, At({0.5f, 1}, {-280, -130}, {240, 70}), ItemType::crystals);
    page->inventoryTo = Counter(body, At({0.5f, 1}, {280, -130}, {240, 70}), ItemType::credits);
    page->fromItemUI = ItemView(body, "From", {-260, 110}, 1.3f);
    page->fromItemUI->isPrice = true;
    Label("Arrow", body, At({0.5f, 0.5f}, {0, 110}, {120, 80}), ">>", 56, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    page->toItemUI = ItemView(body, "To", {260, 110}, 1.3f);
    page->exchangesRemaining = Label("Remaining", body, At({0.5f, 0.5f}, {0, 30}, {700, 44}), "", 28,
                                     Palette::Dim, TextAnchor::MiddleCenter);
    ButtonParts buy =
        MakeButton("Exchange", body, At({0.5f, 0.5f}, {0, -50}, {440, 96}), "EXCHANGE", Palette::CallToAction, 34);
    // The word moves to the left so that the price, anchored at the button's right end, has room.
    // Centred, the two would crowd each other.
    buy.label->alignment = TextAnchor::MiddleLeft;
    dynamic_cast<RectTransform*>(buy.label->transform())->SetAnchoredPosition(Vector2(40, 0));
    buy.button->onClick.Add(page, &ExchangeScreen::Purchasse);
    page->PurchaseButton = buy.button->gameObject();
    page->buttonPrice = BuildItemView(buy.button->transform(), "Price");
    page->buttonPrice->isPrice = true;
    {
        auto* prt = dynamic_cast<RectTransform*>(page->buttonPrice->transform());
        // Both anchors sit on the middle of the button's right edge, so the price keeps its
        // distance from that edge if the button's width changes.
        prt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
        prt->SetAnchoredPosition(Vector2(-90, 0));
        prt->SetLocalScale(Vector3(0.75f, 0.75f, 1));
    }
    // Has the same centre as the exchange button and is wider, 640 against 440, so it hides the
    // button completely when shown. The two are alternatives, and this one starts hidden.
    Image* restocks = Panel("Restocks", body, At({0.5f, 0.5f}, {0, -50}, {640, 96}), Palette::PanelLight);
    Text* timer =
        Label("Timer", restocks->transform(), Fill(12), "", 28, Palette::Text, TextAnchor::MiddleCenter);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    // The prefix opens a colour tag and sufix closes it, so the time between them appears in
    // white. Edit the two together.
    timerUI->prefix = "NEW EXCHANGES IN <color=white>";
    timerUI->sufix = "</color>";
    page->restockTimer = timerUI;
    page->RestocksPanel = restocks->gameObject();
    restocks->gameObject()->SetActive(false);
    Text* busy = Label("Exchanging", body, At({0.5f, 0.5f}, {0, -120}, {500, 40}), "EXCHANGING...", 26,
                       Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    page->exchangingProcess = busy->gameObject();
    busy->gameObject()->SetActive(false);

    // The history: rows stacked under a heading, newest at the bottom.
    Text* heading = Label("HistoryLabel", body, At({0.5f, 0}, {0, 230}, {600, 40}), "EXCHANGE HISTORY", 24,
                          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    page->historyLabel = heading->gameObject();
    RectTransform* view = Rect("History", body, At({0.5f, 0}, {0, 110}, {900, 200}));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The content is pinned to the top of the view and has its pivot there, so it extends
    // downwards from under the heading.
    RectTransform* content = Rect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    column->childForceExpandHeight = false;
    column->childControlHeight = false;
    scroll->content = content;
    page->historyScroll = scroll;
    // The lambda captures nothing, so the page can keep it and call it long after this function
    // has returned. The template and the later rows come from the same code, which keeps their
    // layout identical.
    auto makeRow = [](Transform* rowParent) {
        RectTransform* row = Rect("Record", rowParent, At({0.5f, 1}, {0, 0}, {900, 56}));
        auto* record = row->gameObject()->AddComponent<ExchangeHistoryRecord>();
        Panel("Plate", row, Fill(), Palette::PanelLight, false)->raycastTarget = false;
        record->priceItem = Icon(row, At({0, 0.5f}, {60, 0}, {44, 44}), nullptr);
        record->priceAmount = Label("Price", row, At({0, 0.5f}, {190, 0}, {200, 44}), "", 26, Palette::Text);
        record->productItem = Icon(row, At({0.5f, 0.5f}, {-40, 0}, {44, 44}), nullptr);
        record->productAmount = Label("Amount", row, At({0.5f, 0.5f}, {100, 0}, {220, 44}), "", 28,
                                      Palette::Amber, TextAnchor::MiddleLeft, FontStyle::Bold);
        record->bonusLabel = Label("Bonus", row, At({1, 0.5f}, {-120, 0}, {200, 44}), "", 28, Palette::Accent,
                                   TextAnchor::MiddleRight, FontStyle::Bold);
        return record;
    };
    page->makeRecord = makeRow;
    // The template row is a child of the same content as the real records, so it has to be hidden
    // or it would show as a blank entry.
    page->recordProto = makeRow(content);
    page->recordProto->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
}

// An item view inside a tappable card: the card takes the tap.
ItemUI* PassiveItemView(Transform* parent, const std::string& name, Vector2 position, float scale = 1,
                        bool withStars = false) {
    // Two settings are needed to let a tap through: the view's button must not react, and its
    // background image must not catch the ray. With only the first, the middle of the card would
    // be a dead spot. Neither the button nor the Image is checked, so BuildItemView has to supply
    // both.
    ItemUI* view = BuildItemView(parent, name, withStars);
    RT(view)->SetAnchoredPosition(position);
    RT(view)->SetLocalScale(Vector3(scale, scale, 1));
    view->button->SetInteractable(false);
    view->GetComponent<Image>()->raycastTarget = false;
    return view;
}

Image* Dot(Transform* parent, const Place& p) {
    // The dot comes back visible, and switching it off is left to whoever keeps its object. It
    // ignores rays, so a tap on that corner still reaches what lies beneath.
    Image* dot = Icon(parent, p, Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    return dot;
}

// A dimmed plate over a sold-out card, with its word.
GameObject* LockedOverlay(Transform* card, const std::string& word) {
    // Must be called after the rest of the card is built: later children are drawn over earlier
    // ones, and the shade has to lie on top. It comes back hidden, ready to be kept as a panel's
    // LockedPanel.
    Image* shade = Panel("Locked", card, Fill(4), Color(0.02f, 0.025f, 0.035f, 0.78f), false);
    Label("Word", shade->transform(), At({0.5f, 0.5f}, {0, 0}, {260, 50}), word, 30, Palette::Locked,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// A card whose whole face is its button.
Image* TapCard(Transform* parent, const std::string& name, Vector2 size, Button*& button) {
    // The button is returned through the reference because the caller has to connect its tap and
    // store it. The returned image is the parent for everything that goes on the card.
    Image* card = Panel(name, parent, At({0.5f, 0.5f}, {0, 0}, size), Palette::Panel);
    button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(card);
    return card;
}

Text* CardTitle(Transform* card, float width, float y, const std::string& text = "", int size = 26,
                float height = 64) {
    Text* title = Label("Title", card, At({0.5f, 1}, {0, y}, {width, height}), text, size, Palette::Text,
                        TextAnchor::MiddleCenter, FontStyle::Bold);
    // Long weapon names shrink to one line rather than run into the picture.
    title->resizeTextForBestFit = true;
    // The largest size equals the requested one, so a short title never grows: a title of 24 stays
    // between 14 and 24.
    title->resizeTextMinSize = 14;
    title->resizeTextMaxSize = size;
    title->raycastTarget = false;
    return title;
}

// Used for the deal cards and for the cell size of the supplies grid, so card and cell always
// agree. Positions inside the cards are plain numbers chosen for this size and have to be checked
// when it changes.
const Vector2 kDealCard{270, 340};

// The card builders from here on follow one order: the tappable face, the panel component, the
// contents, a sold-out cover where there is one, and last makeCopy, which names the builder
// itself. Through makeCopy a further card with the same layout can be made by code that knows only
// PackagePanel.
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
    free->raycastTarget = false;
    Label("Text", free->transform(), Fill(), "FREE", 30, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    panel->FreeText = free->gameObject();
    // The dot's centre is 18 in from the corner and its half-width 14, so it stays 4 inside the
    // card. It is added before the cover, which therefore dims it too once the gift is taken.
    panel->notification = Dot(card->transform(), At({1, 1}, {-18, -18}, {28, 28}))->gameObject();
    panel->LockedPanel = LockedOverlay(card->transform(), "TAKEN");
    panel->makeCopy = MakeFreeItemPanel;
    return panel;
}

// The item and its price are stacked. The item's centre is 18 above the middle of the card and the
// price's 110 below it, drawn at 0.72 to stay clear of the bottom edge, which lies 170 below the
// middle.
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
    panel->Item = PassiveItemView(card->transform(), "Item", {0, 18}, 0.95f, true);
    panel->Cost = PassiveItemView(card->transform(), "Cost", {0, -110}, 0.72f);
    panel->Cost->isPrice = true;
    panel->LockedPanel = LockedOverlay(card->transform(), "SOLD OUT");
    panel->makeCopy = MakeShardsPanel;
    return panel;
}

// Shared body of the small and the large item card. It does not set makeCopy: a copy needs the
// same size and the same choice of cover, but makeCopy passes only a parent. The two wrappers
// below fix those arguments and then store themselves.
ItemsStorePanel* BuildItemsPanel(Transform* parent, Vector2 size, bool withCover) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "ItemsStorePanel", size, button);
    auto* panel = card->gameObject()->AddComponent<ItemsStorePanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->purchaseButton = button;
    // With a cover, product and price stand side by side at -70 and 70; without one they are
    // stacked. cover and shortDescription are set only in this branch and stay empty on a deal
    // card.
    if (withCover) {
        // A picture 190 high centred at -110 ends 205 below the top edge. The title's box, 64 high
        // and centred at -240, starts at 208, so there is no room to enlarge either alone.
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

PackagePanel* MakeDealItemsPanel(Transform* parent) {
    ItemsStorePanel* panel = BuildItemsPanel(parent, kDealCard, false);
    panel->makeCopy = MakeDealItemsPanel;
    return panel;
}

const Vector2 kOfferCard{400, 560};

// The offers screen calls this twice, for resources and for crystals, so each of those tabs has
// its own template.
PackagePanel* MakeOfferItemsPanel(Transform* parent) {
    ItemsStorePanel* panel = BuildItemsPanel(parent, kOfferCard, true);
    panel->makeCopy = MakeOfferItemsPanel;
    return panel;
}

// The large form of the shard card. It fills the same ShardsStorePanel fields as MakeShardsPanel
// with other sizes and positions, so a field added to that panel has to be set in both builders.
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
    // The picture and the title already let taps through. A text left out of this list could
    // swallow the taps on its part of the card.
    for (Text* text : {panel->subTitle.get(), panel->shortDescription.get()}) text->raycastTarget = false;
    panel->price = PassiveItemView(card->transform(), "Price", {0, -185}, 0.9f);
    panel->price->isPrice = true;
    panel->LockedPanel = LockedOverlay(card->transform(), "SOLD OUT");
    panel->makeCopy = MakeBundlePanel;
    return panel;
}

// LockedPanel and purchaseButton are left unset on this card, so code that treats all cards alike
// has to test for them.
PackagePanel* MakeLootboxPanel(Transform* parent) {
    Button* button = nullptr;
    Image* card = TapCard(parent, "LootboxStorePanel", kDealCard, button);
    auto* panel = card->gameObject()->AddComponent<LootboxStorePanel>();
    button->onClick.Add(static_cast<PackagePanel*>(panel), &PackagePanel::OnTap);
    panel->packageTitle = CardTitle(card->transform(), 250, -44, "", 26);
    panel->packageTitle->color = Palette::Amber;
    panel->packageImage = Icon(card->transform(), At({0.5f, 0.5f}, {0, 30}, {150, 150}), nullptr);
    panel->packageImage->raycastTarget = false;
    panel->packageShortDescription = Label("Short", card->transform(), At({0.5f, 0.5f}, {0, -68}, {250, 50}),
                                           "", 20, Palette::Dim, TextAnchor::MiddleCenter);
    panel->packageShortDescription->horizontalOverflow = HorizontalWrapMode::Wrap;
    panel->packageShortDescription->raycastTarget = false;
    panel->packageCost = PassiveItemView(card->transform(), "Cost", {0, -128}, 0.62f);
    panel->packageCost->isPrice = true;
    panel->makeCopy = MakeLootboxPanel;
    return panel;
}

// The carousel's page: the crate in view on the left, its popup at the right, a step either way.
LootboxStore* BuildCarousel(Transform* parent, const StoreRig& rig) {
    // Runs twice with the same rig, once for the main store and once for supplies. Each carousel
    // has its own widgets, but both hold the same camera, so two open at once would compete for
    // it. The caller sets the link back, store or supplies, after this returns.
    RectTransform* rt = Rect("LootboxStore", parent, Fill());
    auto* carousel = rt->gameObject()->AddComponent<LootboxStore>();
    carousel->camera = rig.camera;
    carousel->homePose = rig.home;
    // Both lists are taken over in rig order, so one crate index fits both of them.
    for (Transform* pose : rig.initPoses) carousel->initCameras.emplace_back(pose);
    for (Transform* pose : rig.poses) carousel->cameras.emplace_back(pose);

    Image* top = Panel("TopBar", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "CRYSTAL CRATES", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Counter(top->transform(), At({1, 0.5f}, {-280, 0}, {230, 72}), ItemType::crystals);
    ButtonParts close = MakeButton("Close", top->transform(), At({1, 0.5f}, {-80, 0}, {96, 72}), "X");
    close.button->onClick.Add(carousel, &LootboxStore::Close);

    ButtonParts prev = MakeButton("Prev", rt, At({0, 0.5f}, {90, 20}, {110, 150}), "<", Palette::Button, 64);
    // Anchored at 0.62 of the width instead of the right edge, because the popup occupies that
    // side, from 680 to 40 in from the edge.
    ButtonParts next =
        MakeButton("Next", rt, At({0.62f, 0.5f}, {0, 20}, {110, 150}), ">", Palette::Button, 64);
    carousel->prevButton = prev.button;
    carousel->nextButton = next.button;

    // The crate popup, laid out as a side panel so the crate stays in view.
    Image* panel = Panel("LootboxInfo", rt, At({1, 0.5f}, {-360, 20}, {640, 700}), Palette::Panel);
    auto* info = panel->gameObject()->AddComponent<LootboxInfoUI>();
    Transform* p = panel->transform();
    info->lootboxTitle = Label("Title", p, At({0.5f, 1}, {0, -56}, {580, 56}), "", 42, Palette::Amber,
                               TextAnchor::MiddleCenter, FontStyle::Bold);
    info->lootboxSubtitle = Label("Subtitle", p, At({0.5f, 1}, {0, -104}, {580, 36}), "", 24, Palette::Dim,
                                  TextAnchor::MiddleCenter);
    Label("Heading", p, At({0.5f, 1}, {0, -170}, {580, 36}), "CONTENTS", 24, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // The left and right columns are 80 and 110 high, so their centres differ to make the first
    // lines level: -250 + 40 and -265 + 55 both give -210.
    info->content1 = Label("Content1", p, At({0.5f, 1}, {-190, -250}, {200, 80}), "Weapon\ncards", 28,
                           Palette::Text, TextAnchor::UpperLeft);
    info->values1 = Label("Values1", p, At({0.5f, 1}, {-40, -250}, {90, 80}), "", 28, Palette::Amber,
                          TextAnchor::UpperLeft, FontStyle::Bold);
    info->content2 = Label("Content2", p, At({0.5f, 1}, {110, -265}, {170, 110}), "", 28, Palette::Text,
                           TextAnchor::UpperLeft);
    info->values2 = Label("Values2", p, At({0.5f, 1}, {240, -265}, {90, 110}), "", 28, Palette::Amber,
                          TextAnchor::UpperLeft, FontStyle::Bold);
    Label("CreditsCaption", p, At({0.5f, 0.5f}, {-120, -60}, {200, 40}), "Credits", 28, Palette::Text);
    ItemUI* credits = PassiveItemView(p, "Credits", {60, -60}, 1);
    RT(credits)->SetSizeDelta({200, 140});
    credits->SetSprite(ItemType::credits);
    info->creditsValue = credits;
    ButtonParts action = MakeButton("Action", p, At({0.5f, 0}, {0, 80}, {460, 96}), "", Palette::CallToAction, 34);
    action.button->onClick.Add(info, &LootboxInfoUI::OnTap);
    info->buttonText = action.label;
    // The caption moves 60 to the left to make room for the cost, which is anchored to the
    // button's right edge.
    RT(action.label)->SetAnchoredPosition({-60, 0});
    ItemUI* cost = PassiveItemView(action.image->transform(), "Cost", {0, 0}, 1);
    RT(cost)->SetAnchors({1, 0.5f}, {1, 0.5f});
    RT(cost)->SetAnchoredPosition({-80, 0});
    RT(cost)->SetSizeDelta({110, 84});
    RT(cost->image.get())->SetSizeDelta({40, 40});
    RT(cost->image.get())->SetAnchoredPosition({0, -24});
    cost->isPrice = true;
    info->forceOpenCost = cost;
    carousel->lootboxInfo = info;
    panel->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return carousel;
}

// A top bar with a title, counters and a back button.
Image* ScreenTopBar(Transform* parent, const std::string& title, ScreenBase* screen,
                    std::initializer_list<ItemType> counters) {
    Image* top = Panel("TopBar", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    ButtonParts back = MakeButton("Back", top->transform(), At({0, 0.5f}, {90, 0}, {140, 72}), "BACK");
    back.button->onClick.Add(screen, &ScreenBase::Back);
    Label("Title", top->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {190, 0}, {0, 0}}, title, 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    int i = 0;
    // The last counter listed stands at -150 from the right edge and each earlier one 250 further
    // left. Four of them land at -900, -650, -400 and -150, and a width of 230 leaves 20 between
    // neighbours.
    const int n = int(counters.size());
    for (ItemType type : counters) {
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(n - 1 - i), 0}, {230, 72}), type);
        ++i;
    }
    return top;
}

// Makes a line of text that a ZVTimerUI on the same object writes. The prefix has to open a colour
// tag, because sufix closes one whatever the caller passes.
ZVTimerUI* TimerLabel(Transform* parent, const Place& p, const std::string& prefix, int size = 26) {
    Text* text = Label("Restock", parent, p, "", size, Palette::Dim, TextAnchor::MiddleCenter);
    auto* timer = text->gameObject()->AddComponent<ZVTimerUI>();
    timer->text = text;
    timer->prefix = prefix;
    timer->sufix = "</color>";
    return timer;
}

// Builds the supplies screen together with a carousel of its own. storeScene is the same object
// the main store holds, so switching it on or off from one screen changes what the other one
// shows.
SuppliesScreen* BuildSuppliesScreen(Transform* screens, const StoreRig& rig) {
    RectTransform* rt = Rect("SuppliesScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<SuppliesScreen>();
    screen->storeScene = rig.root;
    // The list and the carousel are siblings under the screen, so one can be hidden while the
    // other shows. Whatever belongs to the list has to go under main, or it would stay in front of
    // the carousel.
    RectTransform* main = Rect("MainContent", rt, Fill());
    screen->mainContent = main->gameObject();
    // The counter behind the list stays dim: the cards are the page.
    Image* shade = Panel("Shade", main, Fill(), Color(0.01f, 0.012f, 0.02f, 0.72f), false);
    shade->raycastTarget = false;
    ScreenTopBar(main, "SUPPLIES", screen,
                 {ItemType::credits, ItemType::crystals, ItemType::weaponScrap, ItemType::vivadoviOrbs});
    screen->restockTimer =
        TimerLabel(main, At({0.5f, 1}, {0, -150}, {900, 40}), "NEW SUPPLIES IN <color=white>");
    ButtonParts restock =
        MakeButton("ForceRestock", main, At({1, 1}, {-160, -150}, {260, 56}), "RESTOCK", Palette::Button, 24);
    restock.button->onClick.Add(screen, &SuppliesScreen::ForceRestock);
    screen->restockButton = restock.button->gameObject();

    // The panel is fully transparent; it carries the mask that cuts off cards scrolled past its
    // edges. It is 310 shorter than the screen and 25 below its middle, so it starts 155 + 25 =
    // 180 from the top, just under the timer line, which ends at 170.
    Image* view =
        Panel("List", main, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -25}, {-80, -310}}, Color(0, 0, 0, 0), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* grid = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = kDealCard;
    layout->spacing = Vector2(22, 22);
    // Six columns need 6 * 270 + 5 * 22 = 1730 in width. The count is fixed, so a narrower list
    // would not wrap earlier but run over its sides.
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 6;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->padding.top = layout->padding.bottom = 10;
    // The content starts with no height, and this gives it the height of its rows, so that there
    // is something to scroll. Thirteen cards make three rows: 3 * 340 + 2 * 22 + 20 for the
    // padding = 1084.
    grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = grid;
    screen->scrollRect = scroll;
    screen->vlg = grid;
    screen->freeItemPanel = MakeFreeItemPanel(grid);
    screen->shardsPanel = MakeShardsPanel(grid);
    // The builders return the base type, while these two fields need the concrete one. The cast
    // succeeds because the builder has just made exactly that component.
    screen->itemsPanel = dynamic_cast<ItemsStorePanel*>(MakeDealItemsPanel(grid));
    screen->lootboxPanel = dynamic_cast<LootboxStorePanel*>(MakeLootboxPanel(grid));
    // A braced list needs a single element type, so the two derived pointers are cast to the base.
    // Hiding the templates keeps them from standing in the grid as blank cards.
    for (PackagePanel* proto : {screen->freeItemPanel.get(), screen->shardsPanel.get(),
                                static_cast<PackagePanel*>(screen->itemsPanel.get()),
                                static_cast<PackagePanel*>(screen->lootboxPanel.get())})
        proto->gameObject()->SetActive(false);
    screen->restockTimer2 = TimerLabel(main, At({0.5f, 0}, {0, 50}, {900, 36}),
                                       "Deals and the gift change at UTC midnight, in <color=white>", 22);

    LootboxStore* carousel = BuildCarousel(rt, rig);
    // Of the carousel's two links back, only supplies is set here; the main store's carousel gets
    // store instead.
    carousel->supplies = screen;
    screen->lootboxStore = carousel;
    rt->gameObject()->SetActive(false);
    return screen;
}

// Makes the tabs, the card templates and the restock panel and puts them in the StoreScreen's
// fields. No package is read here: the cards appear once SwitchStore runs.
StoreScreen* BuildOffersScreen(Transform* screens) {
    RectTransform* rt = Rect("StoreScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<StoreScreen>();
    Image* backdrop = Panel("Backdrop", rt, Fill(), Color(0.025f, 0.03f, 0.045f, 1), false);
    backdrop->raycastTarget = false;
    Image* top = ScreenTopBar(rt, "OFFERS", screen,
                              {ItemType::crystals, ItemType::weaponScrap, ItemType::vivadoviOrbs});
    // Placed by a fraction of the bar's width, apart from the evenly stepped counters, and hidden
    // until SwitchStore finds a category with a currency to count.
    screen->currency = Counter(top->transform(), At({0.62f, 0.5f}, {0, 0}, {230, 72}), ItemType::metal);
    screen->currency->gameObject()->SetActive(false);

    // Tabs for the categories a player can pay for.
    const char* names[] = {"BUNDLES", "RESOURCES", "CRYSTALS", "SHIPMENTS", "TOKENS"};
    RectTransform* tabs = Rect("Tabs", rt, At({0.5f, 1}, {0, -170}, {1500, 80}));
    auto* group = tabs->gameObject()->AddComponent<ToggleGroup>();
    // The index i is the place in names, the place in toggles and the id given to SwitchStore, all
    // at once, so names must keep the order of StoreScreen::Tab. The last two tabs of that enum
    // get no toggle, and their entries stay empty.
    for (int i = 0; i < 5; ++i) {
        Image* plate =
            Panel(names[i], tabs, At({0.5f, 0.5f}, {-600 + 300 * float(i), 0}, {280, 72}), Palette::Button);
        auto* toggle = plate->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = Body(plate);
        Image* on = Panel("On", plate->transform(), Fill(3), Color(0.30f, 0.85f, 0.95f, 0.3f), false);
        on->raycastTarget = false;
        toggle->graphic = on;
        Label("Label", plate->transform(), Fill(), names[i], 26, Palette::Text, TextAnchor::MiddleCenter,
              FontStyle::Bold)
            ->raycastTarget = false;
        toggle->SetGroup(group);
        toggle->onValueChanged.Add([s = Ref<StoreScreen>(screen), i](bool isOn) {
            if (isOn && s) s->SwitchStore(i);
        });
        screen->toggles[size_t(i)] = toggle;
    }

    RectTransform* row = Rect("Content", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-80, -420}});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The layout only positions the cards and leaves them at 400 by 560. Three of them with the
    // gaps between take 3 * 400 + 2 * 40 = 1280.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    screen->bundlePanel = MakeBundlePanel(row);
    screen->resourcesPanel = MakeOfferItemsPanel(row);
    screen->crystalsPanel = MakeOfferItemsPanel(row);
    screen->shardsPanel = MakeOfferShardsPanel(row);
    for (const auto& proto :
         {screen->bundlePanel, screen->resourcesPanel, screen->crystalsPanel, screen->shardsPanel})
        proto->gameObject()->SetActive(false);

    // The category's restock for crystals; shown by nothing yet, kept with its price.
    Image* refresh = Panel("RefreshPanel", rt, At({0.5f, 0}, {0, 170}, {600, 90}), Palette::Panel);
    ButtonParts refreshButton = MakeButton("Refresh", refresh->transform(),
                                           At({0, 0.5f}, {150, 0}, {260, 70}), "REFRESH", Palette::CallToAction);
    refreshButton.button->onClick.Add(screen, &StoreScreen::Refresh);
    screen->RefreshCost = PassiveItemView(refresh->transform(), "Cost", {120, 0}, 0.6f);
    screen->RefreshCost->isPrice = true;
    screen->RefreshPanel = refresh->gameObject();
    refresh->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return screen;
}

// Builds the page on which a bundle is looked at and bought. Titles, pictures and the button's
// label are empty here and handed over as fields of the screen, so a field not set would leave its
// part of the page blank.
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
    // PassiveItemView places the view relative to its default anchors, so it is moved to the
    // panel's lower left corner afterwards. The anchors come first because the position counts
    // from them; 320, 180 is straight under the CONTAINS heading at 320, 300.
    RT(screen->product.get())->SetAnchors({0, 0}, {0, 0});
    RT(screen->product.get())->SetAnchoredPosition({320, 180});
    screen->itemList = BuildItemsList(p, At({1, 0}, {-330, 320}, {600, 120}));
    ButtonParts buy = MakeButton("Buy", p, At({1, 0}, {-330, 100}, {460, 100}), "", Palette::CallToAction, 36);
    buy.button->onClick.Add(screen, &BundleContentScreen::OnPurchase);
    screen->purchaseButtonLabel = buy.label;
    // Shifts the label 30 to the right, away from the price icon at the button's left end.
    RT(buy.label)->SetAnchoredPosition({30, 0});
    buy.label->alignment = TextAnchor::MiddleCenter;
    screen->priceIcon = Icon(buy.button->transform(), At({0, 0.5f}, {56, 0}, {60, 60}), nullptr);
    screen->priceIcon->raycastTarget = false;
    rt->gameObject()->SetActive(false);
    return screen;
}

WeaponBundleScreen* BuildWeaponBundleScreen(Transform* screens) {
    RectTransform* rt = Rect("WeaponBundleScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<WeaponBundleScreen>();
    ScreenTopBar(rt, "EVENT BUNDLE", screen, {ItemType::credits, ItemType::crystals, ItemType::weaponXP});

    Image* info = Panel("InfoPanel", rt, At({0, 0.5f}, {400, -20}, {680, 680}), Palette::Panel);
    Transform* p = info->transform();
    screen->title = Label("Title", p, At({0.5f, 1}, {0, -60}, {620, 64}), "", 46, Palette::Amber,
                          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Kind", p, At({0.5f, 1}, {0, -112}, {620, 36}), "FOUR-STAR WEAPON AND SUPPLIES", 24,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->timeLeft = Label("TimeLeft", p, At({0.5f, 1}, {0, -156}, {620, 36}), "", 24, Palette::Dim,
                             TextAnchor::MiddleCenter);
    screen->contentList = BuildItemsList(p, At({0.5f, 0.5f}, {0, 10}, {640, 160}));
    // The list is 640 wide; at 0.92 it takes about 589 and fits inside the 620 of the texts around
    // it.
    RT(screen->contentList.get())->SetLocalScale(Vector3(0.92f, 0.92f, 1));
    ButtonParts take =
        MakeButton("Take", p, At({0.5f, 0}, {0, 90}, {420, 100}), "TAKE BUNDLE", Palette::CallToAction, 36);
    take.button->onClick.Add(screen, &WeaponBundleScreen::Purchase);
    screen->InfoPanel = info->gameObject();

    // Shares its centre and width with the info panel, so the two would overlap if both were on.
    // It starts hidden, and the screen has to swap the two after a purchase.
    Image* done = Panel("PurchasedPanel", rt, At({0, 0.5f}, {400, -20}, {680, 420}), Palette::Panel);
    Label("Done", done->transform(), At({0.5f, 1}, {0, -80}, {620, 60}), "BUNDLE RECEIVED", 44,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Hint", done->transform(), At({0.5f, 0.5f}, {0, 10}, {600, 90}),
          "The weapon is in your armory. Level it up on its page.", 26, Palette::Text,
          TextAnchor::MiddleCenter)
        ->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts open = MakeButton("Open", done->transform(), At({0.5f, 0}, {0, 90}, {420, 100}),
                                  "OPEN WEAPON", Palette::CallToAction, 36);
    open.button->onClick.Add(screen, &WeaponBundleScreen::OpenPurchase);
    screen->openPurchaseButton = open.button->gameObject();
    screen->PurchasedPanel = done->gameObject();
    done->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace

// Builds the store with all it leads to and returns the main screen, inactive. The bundle screens
// are registered in ui; supplies and offers are reached through the fields of the main screen
// instead.
StoreSimpleScreen* BuildStoreScreens(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("StoreSimpleScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<StoreSimpleScreen>();
    StoreContent::Register();
    // Made once for all the pages. A second call would put another counter and camera in the same
    // place.
    const StoreRig rig = BuildStoreScene();
    screen->storeScene = rig.root;

    // Holds what has to disappear when the exchange page or the carousel, its siblings under rt,
    // takes over the screen.
    RectTransform* main = Rect("MainContent", rt, Fill());
    screen->mainContent = main->gameObject();
    Image* top = Panel("TopBar", main, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "STORE", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    const ItemType counters[] = {ItemType::credits, ItemType::crystals, ItemType::weaponXP};
    // Counting with 2 - i fills the row from the left, at -650, -400 and -150, so crystals stand
    // in the middle.
    for (int i = 0; i < 3; ++i)
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(2 - i), 0}, {230, 72}), counters[i]);
    // The daily supplies (a dot while the gift waits) and the configured offers, screens of their own.
    ButtonParts suppliesButton = MakeButton("Supplies", top->transform(), At({0, 0.5f}, {390, 0}, {260, 72}),
                                            "SUPPLIES", Palette::CallToAction);
    suppliesButton.button->onClick.Add(screen, &StoreSimpleScreen::OpenSupplies);
    screen->suppliesNotification =
        Dot(suppliesButton.button->transform(), At({1, 1}, {-8, -8}, {26, 26}))->gameObject();
    ButtonParts offersButton =
        MakeButton("Offers", top->transform(), At({0, 0.5f}, {670, 0}, {260, 72}), "OFFERS", Palette::CallToAction);
    offersButton.button->onClick.Add(screen, &StoreSimpleScreen::OpenOffers);
    Text* restock = Label("Restock", main, At({0.5f, 1}, {0, -150}, {900, 40}), "", 26, Palette::Dim,
                          TextAnchor::MiddleCenter);
    auto* restockUI = restock->gameObject()->AddComponent<ZVTimerUI>();
    restockUI->text = restock;
    restockUI->prefix = "NEW SUPPLIES IN <color=white>";
    restockUI->sufix = "</color>";
    screen->restockTimer = restockUI;

    // Left: the two crystal exchanges.
    Image* credits = Card(main, "CreditsExchange", At({0, 1}, {250, -330}, {420, 250}), "CREDITS",
                          "Trade crystals for credits. Bonuses up to 10x.", Palette::Amber);
    // A lambda takes the place of a method pointer because the call needs an argument. The Ref is
    // tested in case the screen is gone when the tap comes.
    MakeButton("Open", credits->transform(), At({0.5f, 0}, {0, 56}, {300, 72}), "EXCHANGE", Palette::CallToAction)
        .button->onClick.Add([s = Ref<StoreSimpleScreen>(screen)] {
            if (s) s->ExchangeCredits(false);
        });
    Image* xp = Card(main, "WeaponXPExchange", At({0, 1}, {250, -610}, {420, 250}), "WEAPON XP",
                     "Trade crystals for weapon XP. Bonuses up to 10x.", Palette::Accent);
    MakeButton("Open", xp->transform(), At({0.5f, 0}, {0, 56}, {300, 72}), "EXCHANGE", Palette::CallToAction)
        .button->onClick.Add([s = Ref<StoreSimpleScreen>(screen)] {
            if (s) s->ExchangeWeaponXP(false);
        });

    // Bottom: the three crystal crates of the catalogue, in front of the counter.
    for (int i = 0; i < 3; ++i) {
        // The centres are -380, 0 and 380, and a width of 340 leaves 40 between the cards.
        Image* card = Panel("Crate" + std::to_string(i), main,
                            At({0.5f, 0}, {-380 + 380 * float(i), 230}, {340, 150}), Palette::Panel);
        auto* open = card->gameObject()->AddComponent<Button>();
        open->targetGraphic = Body(card);
        // The catalogue is read at the tap and not while building, so the button follows the
        // packages the store holds at that moment. If the category is missing or has no package i,
        // OpenLootboxStore is called with null; two packages, for example, give null for the third
        // card.
        open->onClick.Add([s = Ref<StoreSimpleScreen>(screen), i] {
            if (!s || !GameState::Store) return;
            auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
            s->OpenLootboxStore(crates && size_t(i) < crates->packages.size() ? crates->packages[size_t(i)]
                                                                              : nullptr);
        });
        // crateNames and cratePrices each gain one entry per pass, so index i means crate i in
        // both. The texts are empty until the screen fills them.
        screen->crateNames.emplace_back(Label("Name", card->transform(), At({0.5f, 1}, {0, -34}, {310, 44}),
                                              "", 26, Palette::Text, TextAnchor::MiddleCenter,
                                              FontStyle::Bold));
        ItemUI* price = PassiveItemView(card->transform(), "Price", {0, -22}, 0.8f);
        price->isPrice = true;
        screen->cratePrices.emplace_back(price);
    }

    // Right: the free supply crate, every 12 hours.
    Image* free = Card(main, "FreeShopCrate", At({1, 1}, {-250, -325}, {420, 290}), "FREE SUPPLY CRATE",
                       "A free weapon every 12 hours.", Palette::Accent);
    // FreeShopCratePopup is added to a card that is a fixed part of the page, so it shows and
    // hides with main.
    auto* offer = free->gameObject()->AddComponent<FreeShopCratePopup>();
    ButtonParts take =
        MakeButton("Take", free->transform(), At({0.5f, 0}, {0, 100}, {300, 72}), "OPEN", Palette::CallToAction);
    take.button->onClick.Add(offer, &FreeShopCratePopup::OnTap);
    Image* dot = Icon(take.button->transform(), At({1, 1}, {-6, -6}, {24, 24}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    offer->notification = dot->gameObject();
    Text* timer = Label("Timer", free->transform(), At({0.5f, 0}, {0, 40}, {380, 36}), "", 22, Palette::Dim,
                        TextAnchor::MiddleCenter);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    timerUI->prefix = "NEXT IN <color=white>";
    timerUI->sufix = "</color>";
    offer->timer = timerUI;
    screen->freeShopCrate = offer;

    // Right, under the free crate: the event's weapon bundles while they run.
    Label("BundlesHeading", main, At({1, 1}, {-250, -505}, {420, 36}), "EVENT BUNDLES", 24, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // A view 350 high centred at -700 starts 525 below the top, right under the heading's box,
    // which ends at 523.
    Image* bundlesView =
        Panel("WeaponBundles", main, At({1, 1}, {-250, -700}, {420, 350}), Color(0, 0, 0, 0), false);
    auto* bundles = bundlesView->gameObject()->AddComponent<WeaponBundlesPopup>();
    ScrollList bundleList = VerticalScrollList(bundlesView, 10, 0);
    // Bundles go into the list, while the empty label is added to the view around it, so clearing
    // the list leaves the label alone.
    bundles->bundlesParent = bundleList.list;
    Text* none = Label("None", bundlesView->transform(), At({0.5f, 1}, {0, -60}, {400, 90}),
                       "No event bundle right now.\nBundles come with the Sign of Evil.", 22, Palette::Dim,
                       TextAnchor::MiddleCenter);
    none->horizontalOverflow = HorizontalWrapMode::Wrap;
    bundles->emptyLabel = none->gameObject();

    BuildExchangePage(*screen, rt);
    screen->lootboxStore = BuildCarousel(rt, rig);
    screen->lootboxStore->store = screen;
    // These two become neighbours of the store under screens, not pages inside it, so hiding the
    // store does not hide them.
    screen->supplies = BuildSuppliesScreen(screens, rig);
    screen->offers = BuildOffersScreen(screens);
    ui.bundleContentScreen = BuildBundleContentScreen(screens);
    ui.weaponBundleScreen = BuildWeaponBundleScreen(screens);
    // The registry's storeScreen is this main page and not the tabbed offers screen.
    ui.storeScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

void BuildPurchaseEnergyPopup(Transform* parent, UI& ui) {
    GameObject* root = nullptr;
    // Modal returns the panel and, through root, the object of the whole popup. The component and
    // the final SetActive go on root, so everything under it hides together with the panel.
    Image* panel = Modal("PurchaseEnergyPopup", parent, {1000, 520}, root);
    auto* popup = root->AddComponent<PurchaseEnergyPopup>();
    popup->header = Label("Header", panel->transform(), At({0.5f, 1}, {0, -56}, {900, 60}), "OUT OF ENERGY",
                          38, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->description = Label("Text", panel->transform(), At({0.5f, 0.5f}, {0, 40}, {880, 220}), "", 28,
                               Palette::Text, TextAnchor::MiddleCenter);
    popup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    // With centres at -220 and 220 and a width of 380, the two buttons leave 60 between them.
    ButtonParts cancel =
        MakeButton("Cancel", panel->transform(), At({0.5f, 0}, {-220, 70}, {380, 84}), "LATER");
    cancel.button->onClick.Add(popup, &PopupBase::Close);
    ButtonParts buy =
        MakeButton("Buy", panel->transform(), At({0.5f, 0}, {220, 70}, {380, 84}), "REFILL", Palette::CallToAction);
    // As on the exchange button, the word keeps to the left so that the price, 80 in from the
    // right edge, has room.
    buy.label->alignment = TextAnchor::MiddleLeft;
    dynamic_cast<RectTransform*>(buy.label->transform())->SetAnchoredPosition(Vector2(40, 0));
    buy.button->onClick.Add(popup, &PurchaseEnergyPopup::Purchase);
    popup->purchaseCost = BuildItemView(buy.button->transform(), "Price");
    popup->purchaseCost->isPrice = true;
    auto* prt = dynamic_cast<RectTransform*>(popup->purchaseCost->transform());
    prt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    prt->SetAnchoredPosition(Vector2(-80, 0));
    prt->SetLocalScale(Vector3(0.75f, 0.75f, 1));
    ui.purchaseEnergyPopup = popup;
    root->SetActive(false);
}

} // namespace Grimward
