/*
 * Builds the store's interface in code: a 3D counter scene, the main page with its cards, the
 * exchange page and the energy purchase popup. Each builder creates objects under a parent, adds
 * the component that runs them and stores pointers to the parts in that component's fields, so a
 * part must exist before it is assigned. Texts that depend on game state are created empty.
 * BuildStoreScreens and BuildPurchaseEnergyPopup register their result in UI and leave it
 * inactive, so nothing shows until other code activates it.
 */
#include "game/meta/StoreScreensBuilder.h"
#include "game/arsenal/Lootbox.h"
#include "game/combat/camera/CameraController.h"
#include "game/content/CrateModels.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/RoomBuilder.h"
#include "game/content/WeaponContent.h"
#include "game/foundation/GameState.h"
#include "game/meta/ExchangeHistoryRecord.h"
#include "game/meta/ExchangeScreen.h"
#include "game/meta/FreeShopCratePopup.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/PurchaseEnergyPopup.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/StoreSimpleScreen.h"
#include "game/meta/SummonSceneLootbox.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UI.h"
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

// Fill of the buttons that trade, buy or claim. Close and cancel buttons keep the default colour
// of MakeButton.
const Color kCallToAction(0.55f, 0.38f, 0.08f, 1);

// Adds placement and size to BuildItemView. The scale applies to the whole view, so icon and
// amount shrink or grow together. The view's transform has to be a RectTransform, as the cast
// result is used directly.
ItemUI* ItemView(Transform* parent, const std::string& name, Vector2 position, float scale = 1) {
    ItemUI* view = BuildItemView(parent, name);
    auto* rt = dynamic_cast<RectTransform*>(view->transform());
    rt->SetAnchoredPosition(position);
    rt->SetLocalScale(Vector3(scale, scale, 1));
    return view;
}

// The store's counter: three supply crates on a lit bench, seen by the store's own camera.
GameObject* BuildStoreScene() {
    GameObject* root = GameObject::Create("StoreScene");
    // Everything below is placed relative to this root, so moving this one point moves the
    // counter, crates, camera and lights together.
    root->transform()->SetPosition(Vector3(0, -60, 430));
    Transform* t = root->transform();
    RoomBuilder::Decor("Floor", t, {0, -0.05f, 0}, {8, 0.1f, 8},
                       WeaponContent::Solid(Color(0.06f, 0.07f, 0.09f, 1)));
    RoomBuilder::Decor("Counter", t, {0, 0.35f, 0}, {2.4f, 0.7f, 0.7f},
                       WeaponContent::Solid(Color(0.14f, 0.17f, 0.21f, 1)));
    // The heights build on each other: the counter is centred at 0.35 and 0.7 tall, so it ends at
    // 0.7, and this slab is centred at 0.71 and 0.03 thick, so its upper face lies at 0.725, the
    // height at which the crates are set down.
    RoomBuilder::Decor("CounterTop", t, {0, 0.71f, 0}, {2.5f, 0.03f, 0.78f},
                       WeaponContent::Solid(Color(0.2f, 0.24f, 0.29f, 1)));
    // The counter's front face lies at z -0.35. The strip reaches from -0.365 to -0.355, just in
    // front of it, so the two surfaces do not coincide.
    RoomBuilder::Decor("CounterStrip", t, {0, 0.6f, -0.36f}, {2.3f, 0.025f, 0.01f},
                       WeaponContent::Glow(Color(0.3f, 0.85f, 0.95f, 1)));
    RoomBuilder::Decor("BackWall", t, {0, 1.2f, 1.2f}, {6, 2.4f, 0.1f},
                       WeaponContent::Solid(Color(0.08f, 0.1f, 0.13f, 1)));
    for (float x : {-2.0f, 2.0f})
        RoomBuilder::Decor("WallLight", t, {x, 1.6f, 1.14f}, {0.06f, 1.2f, 0.02f},
                           WeaponContent::Glow(Color(1, 0.72f, 0.2f, 1)));
    const CrateModels::Kind kinds[] = {CrateModels::Kind::Rare, CrateModels::Kind::Epic,
                                       CrateModels::Kind::Shop};
    // Crates stand 0.75 apart and fan out around the middle one: i = 0 gives x -0.75 and yaw 192,
    // i = 1 gives 0 and 180, i = 2 gives 0.75 and 168.
    for (int i = 0; i < 3; ++i) {
        SummonSceneLootbox* crate = CrateModels::BuildCrate(kinds[i], true, t);
        crate->transform()->SetLocalPositionAndRotation(
            {-0.75f + 0.75f * float(i), 0.725f, 0}, Quaternion::Euler(0, 180.0f + 12.0f * float(1 - i), 0));
        crate->transform()->SetLocalScale(Vector3::one * 1.2f);
    }
    GameObject* camGo = GameObject::Create("StoreCamera", t);
    camGo->transform()->SetLocalPosition({0, 1.55f, -2.6f});
    // The view direction is target minus camera position, (0, -0.7, 2.6), which tilts the camera
    // down by about 15 degrees. Both points are local to the root, so a change of the camera
    // position must be repeated here.
    camGo->transform()->SetLocalRotation(
        Quaternion::LookRotation(Vector3(0, 0.85f, 0) - Vector3(0, 1.55f, -2.6f)));
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.015f, 0.02f, 0.03f, 1);
    cam->fieldOfView = 40;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 20;
    // Positions are local to the scene root, and the lights are its children, so they go on and
    // off with the scene.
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
    // Built inactive so that its camera and lights take no part in rendering until the root is
    // activated through the screen's storeScene.
    root->SetActive(false);
    return root;
}

// A card of the main page with a title, a line of text and an optional button.
Image* Card(Transform* parent, const std::string& name, const Place& p, const std::string& title,
            const std::string& text, const Color& color) {
    // Texts are 40 narrower than the card, which leaves 20 on each side: a 420 wide card gets 380
    // wide lines. The lower part stays free for what the caller adds to the returned card.
    Image* card = Panel(name, parent, p, Palette::Panel);
    Label("Title", card->transform(), At({0.5f, 1}, {0, -40}, {p.size.x - 40, 48}), title, 32, color,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* line = Label("Text", card->transform(), At({0.5f, 1}, {0, -100}, {p.size.x - 40, 70}), text, 24,
                       Palette::Text, TextAnchor::UpperCenter);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    return card;
}

// Fills the page that trades crystals for another currency and links it with the screen in both
// directions. There is one such page, and the cards for credits and weapon XP both reach it
// through the screen, so its title and amounts start blank.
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
    // What is paid is marked as a price, here and on the button; the item received is not.
    page->fromItemUI->isPrice = true;
    Label("Arrow", body, At({0.5f, 0.5f}, {0, 110}, {120, 80}), ">>", 56, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    page->toItemUI = ItemView(body, "To", {260, 110}, 1.3f);
    page->exchangesRemaining = Label("Remaining", body, At({0.5f, 0.5f}, {0, 30}, {700, 44}), "", 28,
                                     Palette::Dim, TextAnchor::MiddleCenter);
    ButtonParts buy =
        MakeButton("Exchange", body, At({0.5f, 0.5f}, {0, -50}, {440, 96}), "EXCHANGE", kCallToAction, 34);
    // The caption moves to the left end of the button because the price view takes the right end.
    // Centred, the two would run into each other.
    buy.label->alignment = TextAnchor::MiddleLeft;
    dynamic_cast<RectTransform*>(buy.label->transform())->SetAnchoredPosition(Vector2(40, 0));
    buy.button->onClick.Add(page, &ExchangeScreen::Purchasse);
    page->PurchaseButton = buy.button->gameObject();
    page->buttonPrice = BuildItemView(buy.button->transform(), "Price");
    page->buttonPrice->isPrice = true;
    {
        auto* prt = dynamic_cast<RectTransform*>(page->buttonPrice->transform());
        // Both anchors sit on the middle of the button's right edge, so the offset of -90 is
        // measured from that edge and holds for other button widths too.
        prt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
        prt->SetAnchoredPosition(Vector2(-90, 0));
        prt->SetLocalScale(Vector3(0.75f, 0.75f, 1));
    }
    // Takes the same spot and height as the exchange button and is wider, 640 against 440, so it
    // covers the button when shown. The page gets both objects and can switch between them; it
    // starts with the button visible.
    Image* restocks = Panel("Restocks", body, At({0.5f, 0.5f}, {0, -50}, {640, 96}), Palette::PanelLight);
    Text* timer =
        Label("Timer", restocks->transform(), Fill(12), "", 28, Palette::Text, TextAnchor::MiddleCenter);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    // The prefix opens a colour tag that the sufix closes, so the two have to be changed together.
    // The text between them turns white while the words before keep the label's colour.
    timerUI->prefix = "NEW EXCHANGES IN <color=white>";
    timerUI->sufix = "</color>";
    page->restockTimer = timerUI;
    page->RestocksPanel = restocks->gameObject();
    restocks->gameObject()->SetActive(false);
    Text* busy = Label("Exchanging", body, At({0.5f, 0.5f}, {0, -120}, {500, 40}), "EXCHANGING...", 26,
                       Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    page->exchangingProcess = busy->gameObject();
    // Hidden at first; the page holds the object to show it while an exchange runs.
    busy->gameObject()->SetActive(false);

    // The history: rows stacked under a heading, newest at the bottom.
    Text* heading = Label("HistoryLabel", body, At({0.5f, 0}, {0, 230}, {600, 40}), "EXCHANGE HISTORY", 24,
                          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    page->historyLabel = heading->gameObject();
    RectTransform* view = Rect("History", body, At({0.5f, 0}, {0, 110}, {900, 200}));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Anchored along the top edge of the view with its pivot at the top, so it takes the view's
    // full width and grows downward as rows are added.
    RectTransform* content = Rect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    column->childForceExpandHeight = false;
    // Rows keep the height of 56 they are built with. With the spacing of 6, three rows need 180
    // and fit the 200 high view; a fourth has to be scrolled to.
    column->childControlHeight = false;
    scroll->content = content;
    page->historyScroll = scroll;
    // Builds one history row and wires its parts to the record. It captures nothing, so the page
    // can keep it and call it long after this function has returned.
    auto makeRow = [](Transform* rowParent) {
        RectTransform* row = Rect("Record", rowParent, At({0.5f, 1}, {0, 0}, {900, 56}));
        auto* record = row->gameObject()->AddComponent<ExchangeHistoryRecord>();
        // Made first so that the icons and texts added after it lie over the plate.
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
    page->recordProto = makeRow(content);
    // The sample row stays in the list but inactive, so the history starts without a visible row.
    page->recordProto->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
}

} // namespace

// The main content and the exchange page are siblings under one root, so either can be hidden
// without the other. The 3D scene is not a child of that root, so it has to be switched separately
// through storeScene.
StoreSimpleScreen* BuildStoreScreens(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("StoreSimpleScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<StoreSimpleScreen>();
    screen->storeScene = BuildStoreScene();

    RectTransform* main = Rect("MainContent", rt, Fill());
    screen->mainContent = main->gameObject();
    // Stretched between the upper corners. The width of -32 is relative to the parent and leaves
    // 16 on each side, matching the gap of 16 above.
    Image* top = Panel("TopBar", main, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "STORE", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    const ItemType counters[] = {ItemType::credits, ItemType::crystals, ItemType::weaponXP};
    // Counters line up from the right edge in steps of 250: credits at -650, crystals at -400,
    // weapon XP at -150. Each is 230 wide, so 20 stays free between them.
    for (int i = 0; i < 3; ++i)
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(2 - i), 0}, {230, 72}), counters[i]);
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
    // The handler holds a Ref and tests it before the call, so a tap does nothing once the screen
    // is gone.
    MakeButton("Open", credits->transform(), At({0.5f, 0}, {0, 56}, {300, 72}), "EXCHANGE", kCallToAction)
        .button->onClick.Add([s = Ref<StoreSimpleScreen>(screen)] {
            if (s) s->ExchangeCredits(false);
        });
    // Sits 280 below the credits card, which is 250 high, so 30 stays free between the two.
    Image* xp = Card(main, "WeaponXPExchange", At({0, 1}, {250, -610}, {420, 250}), "WEAPON XP",
                     "Trade crystals for weapon XP. Bonuses up to 10x.", Palette::Accent);
    MakeButton("Open", xp->transform(), At({0.5f, 0}, {0, 56}, {300, 72}), "EXCHANGE", kCallToAction)
        .button->onClick.Add([s = Ref<StoreSimpleScreen>(screen)] {
            if (s) s->ExchangeWeaponXP(false);
        });

    // Bottom: the three crystal crates of the catalogue, in front of the counter.
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -380, 0 and 380. With a width of 340 that leaves gaps of 40.
        Image* card = Panel("Crate" + std::to_string(i), main,
                            At({0.5f, 0}, {-380 + 380 * float(i), 230}, {340, 150}), Palette::Panel);
        // Name and price are appended in the same pass, so one index means the same card in both
        // lists. Names are blank until the screen fills them.
        screen->crateNames.emplace_back(Label("Name", card->transform(), At({0.5f, 1}, {0, -34}, {310, 44}),
                                              "", 26, Palette::Text, TextAnchor::MiddleCenter,
                                              FontStyle::Bold));
        ItemUI* price = ItemView(card->transform(), "Price", {0, -22}, 0.8f);
        price->isPrice = true;
        screen->cratePrices.emplace_back(price);
    }

    // Right: the free supply crate, every 12 hours.
    Image* free = Card(main, "FreeShopCrate", At({1, 1}, {-250, -340}, {420, 320}), "FREE SUPPLY CRATE",
                       "A free weapon every 12 hours.", Palette::Accent);
    // The popup component sits on the card itself, not on a window of its own, and the screen
    // keeps a pointer to it.
    auto* offer = free->gameObject()->AddComponent<FreeShopCratePopup>();
    ButtonParts take =
        MakeButton("Take", free->transform(), At({0.5f, 0}, {0, 110}, {300, 72}), "OPEN", kCallToAction);
    take.button->onClick.Add(offer, &FreeShopCratePopup::OnTap);
    Image* dot = Icon(take.button->transform(), At({1, 1}, {-6, -6}, {24, 24}),
                      Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    // The red dot on the button's upper right corner is handed over as a whole object, so the
    // offer can switch it on and off.
    offer->notification = dot->gameObject();
    Text* timer = Label("Timer", free->transform(), At({0.5f, 0}, {0, 40}, {380, 36}), "", 22, Palette::Dim,
                        TextAnchor::MiddleCenter);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    timerUI->prefix = "NEXT IN <color=white>";
    timerUI->sufix = "</color>";
    offer->timer = timerUI;
    screen->freeShopCrate = offer;

    BuildExchangePage(*screen, rt);
    ui.storeScreen = screen;
    // Hidden last, after the exchange page has been added and the screen registered.
    rt->gameObject()->SetActive(false);
    return screen;
}

// Builds the energy refill dialog with a fixed header and a description that is filled in later.
// LATER only closes it, while REFILL calls Purchase on the popup.
void BuildPurchaseEnergyPopup(Transform* parent, UI& ui) {
    GameObject* root = nullptr;
    // Modal returns the panel and also sets root. The popup component goes on root, which is also
    // what gets deactivated, so the component and the panel under it go on and off as one.
    Image* panel = Modal("PurchaseEnergyPopup", parent, {1000, 520}, root);
    auto* popup = root->AddComponent<PurchaseEnergyPopup>();
    popup->header = Label("Header", panel->transform(), At({0.5f, 1}, {0, -56}, {900, 60}), "OUT OF ENERGY",
                          38, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->description = Label("Text", panel->transform(), At({0.5f, 0.5f}, {0, 40}, {880, 220}), "", 28,
                               Palette::Text, TextAnchor::MiddleCenter);
    popup->description->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts cancel =
        MakeButton("Cancel", panel->transform(), At({0.5f, 0}, {-220, 70}, {380, 84}), "LATER");
    cancel.button->onClick.Add(popup, &PopupBase::Close);
    ButtonParts buy =
        MakeButton("Buy", panel->transform(), At({0.5f, 0}, {220, 70}, {380, 84}), "REFILL", kCallToAction);
    buy.label->alignment = TextAnchor::MiddleLeft;
    dynamic_cast<RectTransform*>(buy.label->transform())->SetAnchoredPosition(Vector2(40, 0));
    buy.button->onClick.Add(popup, &PurchaseEnergyPopup::Purchase);
    popup->purchaseCost = BuildItemView(buy.button->transform(), "Price");
    popup->purchaseCost->isPrice = true;
    // The same layout as the exchange button: caption on the left, price view tied to the right
    // edge and scaled to three quarters.
    auto* prt = dynamic_cast<RectTransform*>(popup->purchaseCost->transform());
    prt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    prt->SetAnchoredPosition(Vector2(-80, 0));
    prt->SetLocalScale(Vector3(0.75f, 0.75f, 1));
    ui.purchaseEnergyPopup = popup;
    root->SetActive(false);
}

} // namespace Grimward
