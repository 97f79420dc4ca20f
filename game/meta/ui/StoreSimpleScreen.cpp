/*
 * Runs the bottom menu's store: one screen that switches between a main page, a shared exchange
 * page and a crate carousel, over a 3D counter. A page request is either served in place by
 * SwitchStore or parked in the screen's settings until Init reads it. The page methods set
 * currentPage, which SaveState later writes back to those settings, while LateUpdate does the
 * layout work flagged during the frame. The second half builds the widgets and the scene once,
 * switched off, and wires them into the screen's fields, so the page methods check those fields
 * and the global store for null before using them.
 */
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/app/GameState.h"
#include "game/meta/ui/ExchangeScreen.h"
#include "game/meta/ui/FreeShopCratePopup.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/Package.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ZVTimerUI.h"
#include "game/combat/camera/CameraController.h"
#include "game/content/CrateContent.h"
#include "game/content/CrateModels.h"
#include "game/content/PlaceholderSprites.h"
#include "game/content/RoomBuilder.h"
#include "game/content/StoreContent.h"
#include "game/content/WeaponContent.h"
#include "game/meta/ui/BundleContentScreen.h"
#include "game/meta/ui/ExchangeHistoryRecord.h"
#include "game/meta/ui/MetaWidgets.h"
#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/meta/ui/WeaponBundlesPopup.h"
#include "game/ui/InventoryItemUI.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Grimward {

void StoreSimpleScreen::Show() {
    Show(StorePage::Default);
}

// With the screen already open the page changes at once, and the false marks a move inside the
// store. Otherwise the page travels through the settings, which must be filled before
// ShowThisScreen because Init takes its page from them.
void StoreSimpleScreen::Show(StorePage page) {
    if (isCurrent()) {
        SwitchStore(page, false);
        return;
    }
    // A new object each time, so another holder of the earlier settings keeps the page saved in
    // them.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->storePage = page;
    ShowThisScreen();
}

void StoreSimpleScreen::Init() {
    if (GameState::Store) {
        // Removing before adding keeps a single subscription when Init runs again without a
        // Dispose in between; otherwise one restock would call the handler twice.
        GameState::Store->onRestock.Remove(this, &StoreSimpleScreen::OnStoreRestocked);
        GameState::Store->onRestock.Add(this, &StoreSimpleScreen::OnStoreRestocked);
    }
    // Without settings the main page opens. The true reaches only the two exchange pages, telling
    // them that the store was entered directly on them; the other pages ignore it.
    SwitchStore(m_settings ? m_settings->storePage : StorePage::Default, true);
}

void StoreSimpleScreen::SwitchStore(StorePage page, bool exitStoreOnClose) {
    switch (page) {
    case StorePage::Default:
        ShowMain();
        break;
    case StorePage::Credits:
        ExchangeCredits(exitStoreOnClose);
        break;
    case StorePage::WeaponXP:
        ExchangeWeaponXP(exitStoreOnClose);
        break;
    case StorePage::Lootboxes:
        OpenLootboxStore(nullptr);
        break;
    // No page is opened for this value: whatever is on display, and currentPage, stay as they
    // were.
    case StorePage::Crystals:
        break;
    }
}

// Also the way back from the other pages, so it first hides the exchange page and the carousel,
// then refills what may have changed since: the gift dot, the timer, the free crate and the crate
// cards.
void StoreSimpleScreen::ShowMain() {
    currentPage = StorePage::Default;
    if (exchangeScreen) exchangeScreen->gameObject()->SetActive(false);
    if (lootboxStore) lootboxStore->gameObject()->SetActive(false);
    // The dot is sampled here, when the page opens; with no supplies screen it is off.
    if (suppliesNotification) suppliesNotification->SetActive(supplies && supplies->notify());
    if (mainContent) mainContent->SetActive(true);
    if (storeScene) storeScene->SetActive(true);
    if (restockTimer && GameState::Store) restockTimer->Init(GameState::Store->timer);
    if (freeShopCrate) freeShopCrate->UpdateVisuals();
    if (auto crates =
            GameState::Store ? GameState::Store->GetCategory(StoreManager::kLootboxStore) : nullptr) {
        // Stops at the shortest of the three lists. With three cards and two packages, only cards
        // 0 and 1 are written and the third keeps the text it had.
        for (size_t i = 0; i < crates->packages.size() && i < crateNames.size() && i < cratePrices.size();
             ++i) {
            const auto& package = crates->packages[i];
            if (crateNames[i]) crateNames[i]->text = package->name;
            // A package may come without a price; its card then keeps the price view as it was.
            if (cratePrices[i] && package->price) cratePrices[i]->Init(*package->price);
        }
    }
    RebuildLayout();
    RebuildLayout();
    // The position is a fraction of the scrollable height, 1 being the top, so it is set after the
    // layout has been rebuilt. The flag below asks for one more rebuild in LateUpdate.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    m_rebuildLayout = true;
}

// Both exchanges share one ExchangeScreen and differ only in the item type given to its Init. The
// exitStore flag is handed on unchanged and not kept here.
void StoreSimpleScreen::ExchangeCredits(bool exitStore) {
    HideMain();
    currentPage = StorePage::Credits;
    if (exchangeScreen) exchangeScreen->Init(ItemType::credits, exitStore);
}

void StoreSimpleScreen::ExchangeWeaponXP(bool exitStore) {
    HideMain();
    currentPage = StorePage::WeaponXP;
    if (exchangeScreen) exchangeScreen->Init(ItemType::weaponXP, exitStore);
}

// Init can come straight here after Dispose has switched the counter off, without passing through
// ShowMain, so the scene is switched on here as well. The package is the crate to start from and
// may be null.
void StoreSimpleScreen::OpenLootboxStore(std::shared_ptr<Package> package) {
    HideMain();
    // The carousel's camera glides along this counter's crates, so the scene stays.
    if (storeScene) storeScene->SetActive(true);
    currentPage = StorePage::Lootboxes;
    if (!lootboxStore || !GameState::Store) return;
    auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
    // The conditional yields a temporary vector, so the carousel is given a copy of the list,
    // though the packages in it are shared. A missing category becomes an empty list.
    lootboxStore->Init(crates ? crates->packages : std::vector<std::shared_ptr<Package>>{},
                       std::move(package));
}

// Supplies and offers are screens of their own, so currentPage is left alone and SaveState still
// records the store page they were opened from.
void StoreSimpleScreen::OpenSupplies() {
    if (supplies) supplies->Show();
}

void StoreSimpleScreen::OpenOffers() {
    if (offers) offers->Show();
}

// Switches off only the page's widgets. The 3D counter is a separate object and keeps its state,
// so each caller decides about it.
void StoreSimpleScreen::HideMain() {
    if (mainContent) mainContent->SetActive(false);
}

// Keeps the page the player ended on, which may differ from the one first asked for, so that an
// Init with the same settings returns to it.
void StoreSimpleScreen::SaveState() {
    if (m_settings) m_settings->storePage = currentPage;
}

// Only an exchange page that is switched on is refreshed. The crate cards are not refilled here;
// they wait for the next ShowMain. The layout is flagged, not rebuilt, so several restocks in one
// frame cost one rebuild.
void StoreSimpleScreen::OnStoreRestocked() {
    if (exchangeScreen && exchangeScreen->gameObject()->activeSelf()) exchangeScreen->UpdateScreen();
    m_rebuildLayout = true;
}

// Undoes what Init and the pages switched on. The carousel must go off here because the exchange
// pages do not hide it, and it would otherwise still be on if the store next opened on one of
// them.
void StoreSimpleScreen::Dispose() {
    if (GameState::Store) GameState::Store->onRestock.Remove(this, &StoreSimpleScreen::OnStoreRestocked);
    if (lootboxStore) lootboxStore->gameObject()->SetActive(false);
    // The scene has no parent, so hiding the screen's own object would leave the counter and its
    // camera running.
    if (storeScene) storeScene->SetActive(false);
}

void StoreSimpleScreen::LateUpdate() {
    if (!m_rebuildLayout) return;
    // Cleared before the rebuild, so a request raised during it survives until the next frame.
    m_rebuildLayout = false;
    RebuildLayout();
}

void StoreSimpleScreen::RebuildLayout() {
    if (vlg) LayoutRebuilder::ForceRebuildLayoutImmediate(vlg.get());
}

void StoreSimpleScreen::ForceRestock() {
    if (GameState::Store) GameState::Store->Restock();
}

bool StoreSimpleScreen::notify() const {
    return FreeCrateWaiting();
}

// Static, so a badge can ask without a store screen at hand. It answers false while there is no
// shipments manager.
bool StoreSimpleScreen::FreeCrateWaiting() {
    return GameState::Shipments && GameState::Shipments->freeShopChestAvailable();
}

namespace {

using namespace UIKit;
using namespace MetaWidgets;

// The view must sit on a RectTransform, since the cast is not checked. Scaling touches x and y
// only and leaves the view's own size unchanged.
ItemUI* ItemView(Transform* parent, const std::string& name, Vector2 position, float scale = 1) {
    ItemUI* view = BuildItemView(parent, name);
    auto* rt = dynamic_cast<RectTransform*>(view->transform());
    rt->SetAnchoredPosition(position);
    rt->SetLocalScale(Vector3(scale, scale, 1));
    return view;
}

// Makes an empty object that serves as a camera mark. Both points are in the parent's space and
// must differ, as their difference is the viewing direction. For StoreView it is (0, -0.7, 2.6),
// about 15 degrees downwards.
Transform* Pose(Transform* parent, const std::string& name, Vector3 eye, Vector3 lookAt) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(eye);
    go->transform()->SetLocalRotation(Quaternion::LookRotation(lookAt - eye));
    return go->transform();
}

// Everything hangs under one root and is placed relative to it, so moving the root moves counter,
// marks, camera and lights together. Heights depend on each other: the counter top is centred at
// 0.71 and 0.03 thick, so its upper face is at 0.725, the height at which the crates are set.
StoreRig BuildStoreScene() {
    StoreRig rig;
    GameObject* root = GameObject::Create("StoreScene");
    rig.root = root;
    root->transform()->SetPosition(Vector3(0, -60, 430));
    Transform* t = root->transform();
    RoomBuilder::Decor("Floor", t, {0, -0.05f, 0}, {8, 0.1f, 8},
                       WeaponContent::Solid(Color(0.06f, 0.07f, 0.09f, 1)));
    RoomBuilder::Decor("Counter", t, {0, 0.35f, 0}, {2.8f, 0.7f, 0.7f},
                       WeaponContent::Solid(Color(0.14f, 0.17f, 0.21f, 1)));
    RoomBuilder::Decor("CounterTop", t, {0, 0.71f, 0}, {2.9f, 0.03f, 0.78f},
                       WeaponContent::Solid(Color(0.2f, 0.24f, 0.29f, 1)));
    // The counter's front face lies at z = -0.35, so the strip at -0.36 sits just in front of it,
    // on the camera's side.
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
    constexpr float kSpacing = 0.9f;
    // The crates stand at x = -0.9, 0 and 0.9, with the outer two turned by -12 and 12 degrees.
    for (int i = 0; i < 3; ++i) {
        const float x = kSpacing * float(i - 1);
        const std::string path =
            std::string(CrateContent::kModelFolder) + "CrateStore" + std::to_string(i + 1);
        // A crate that fails to load leaves its place empty, but its two marks are still added
        // below, so index i in both pose lists always belongs to crate i.
        if (auto prefab = Resources::LoadPrefab(path)) {
            GameObject* crate = Object::Instantiate(prefab, t);
            crate->transform()->SetLocalPositionAndRotation({x, 0.725f, 0.05f},
                                                            Quaternion::Euler(0, 12.0f * float(i - 1), 0));
            crate->transform()->SetLocalScale(Vector3::one * 1.15f);
        }
        // The carousel frames the crate left of centre: its popup takes the right of the screen.
        const float eyeX = x + 0.32f;
        // Eye and target share eyeX, so the view runs straight along z and the crate appears to
        // the left. For crate 0, x is -0.9 and eyeX is -0.58. This first mark is higher and
        // further back than the second, 2.5 against 1.75, which leaves room for a glide inwards.
        rig.initPoses.push_back(
            Pose(t, "CrateView" + std::to_string(i) + "From", {eyeX, 1.55f, -2.5f}, {eyeX, 0.9f, 0.05f}));
        rig.poses.push_back(
            Pose(t, "CrateView" + std::to_string(i), {eyeX, 1.3f, -1.75f}, {eyeX, 0.9f, 0.05f}));
    }
    rig.home = Pose(t, "StoreView", {0, 1.55f, -2.6f}, {0, 0.85f, 0});
    GameObject* camGo = GameObject::Create("StoreCamera", t);
    // The camera starts exactly on the StoreView mark, with the same eye and target. A change to
    // one needs the same change to the other.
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
    // Off until ShowMain or OpenLootboxStore switches it on. The rig keeps the pointers that the
    // later builders need.
    root->SetActive(false);
    return rig;
}

// A card of the main page with a title, a line of text and an optional button.
Image* Card(Transform* parent, const std::string& name, const Place& p, const std::string& title,
            const std::string& text, const Color& color) {
    // The text widths come from the card's width less 40, so 420 gives 380. The place must
    // therefore carry a real width, not the margin offset used with stretched anchors.
    Image* card = Panel(name, parent, p, Palette::Panel);
    Label("Title", card->transform(), At({0.5f, 1}, {0, -40}, {p.size.x - 40, 48}), title, 32, color,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Text* line = Label("Text", card->transform(), At({0.5f, 1}, {0, -100}, {p.size.x - 40, 70}), text, 24,
                       Palette::Text, TextAnchor::UpperCenter);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    return card;
}

// One page is built for both exchanges, so title, count and timer start blank, to be filled for
// the item type passed to Init. The page and the store screen hold references to each other.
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
    // Top to bottom, each clear of the next: the tiles, the count, the button with its price tag,
    // the busy line, the history.
    page->exchangesRemaining = Label("Remaining", body, At({0.5f, 0.5f}, {0, -5}, {700, 36}), "", 28,
                                     Palette::Dim, TextAnchor::MiddleCenter);
    // The button is centred at -85 and 100 high, so it spans -135 to -35. The count above ends at
    // -23 and the busy line below starts at -135; a taller button would run into them.
    ButtonParts buy =
        MakeButton("Exchange", body, At({0.5f, 0.5f}, {0, -85}, {440, 100}), "EXCHANGE", Palette::CallToAction, 34);
    // The caption is aligned left and shifted by 40 to leave the right end of the button to the
    // price tag.
    buy.label->alignment = TextAnchor::MiddleLeft;
    dynamic_cast<RectTransform*>(buy.label->transform())->SetAnchoredPosition(Vector2(40, 0));
    buy.button->onClick.Add(page, &ExchangeScreen::Purchasse);
    page->PurchaseButton = buy.button->gameObject();
    page->buttonPrice = BuildItemView(buy.button->transform(), "Price");
    page->buttonPrice->isPrice = true;
    {
        auto* prt = dynamic_cast<RectTransform*>(page->buttonPrice->transform());
        // Anchored to the middle of the button's right edge and set 80 inwards. At a scale of 0.66
        // the tag's height of 140 becomes about 92, within the button's 100.
        prt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
        prt->SetAnchoredPosition(Vector2(-80, 0));
        // Inside the button's height: the tag is 140 tall unscaled.
        prt->SetLocalScale(Vector3(0.66f, 0.66f, 1));
    }
    // Shares the button's centre and height and is 200 wider, so when switched on it covers the
    // button's place completely. It starts hidden.
    Image* restocks = Panel("Restocks", body, At({0.5f, 0.5f}, {0, -85}, {640, 100}), Palette::PanelLight);
    Text* timer =
        Label("Timer", restocks->transform(), Fill(12), "", 28, Palette::Text, TextAnchor::MiddleCenter);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    // The prefix opens a colour tag that the suffix closes, so the two must be changed together.
    // The other timers here are built the same way.
    timerUI->prefix = "NEW EXCHANGES IN <color=white>";
    timerUI->sufix = "</color>";
    page->restockTimer = timerUI;
    page->RestocksPanel = restocks->gameObject();
    restocks->gameObject()->SetActive(false);
    Text* busy = Label("Exchanging", body, At({0.5f, 0.5f}, {0, -155}, {500, 40}), "EXCHANGING...", 26,
                       Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    page->exchangingProcess = busy->gameObject();
    busy->gameObject()->SetActive(false);

    // The history: rows stacked under a heading, newest at the bottom.
    Text* heading = Label("HistoryLabel", body, At({0.5f, 0}, {0, 185}, {600, 40}), "EXCHANGE HISTORY", 24,
                          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    page->historyLabel = heading->gameObject();
    RectTransform* view = Rect("History", body, At({0.5f, 0}, {0, 85}, {900, 150}));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = Rect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    column->childForceExpandHeight = false;
    // Rows keep their own height of 56. Two rows with the gap take 118 of the 150 visible; a third
    // makes it 180 and calls for scrolling.
    column->childControlHeight = false;
    scroll->content = content;
    page->historyScroll = scroll;
    // Captures nothing and takes the parent as an argument, so the page can keep it in makeRecord
    // and build rows long after this function has returned.
    auto makeRow = [](Transform* rowParent) {
        RectTransform* row = Rect("Record", rowParent, At({0.5f, 1}, {0, 0}, {900, 56}));
        auto* record = row->gameObject()->AddComponent<ExchangeHistoryRecord>();
        // Built first so that the icons and labels draw over it.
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
    // The prototype lives among the real rows but is inactive, so the column layout gives it no
    // space.
    page->recordProto->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(false);
}

} // namespace

// The order of building matters. The scene comes first because the carousel and the supplies
// screen take its rig, and the main page comes before the exchange page and the carousel so that
// these later siblings draw over it.
StoreSimpleScreen* BuildStoreScreens(Transform* screens, UI& ui) {
    RectTransform* rt = Rect("StoreSimpleScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<StoreSimpleScreen>();
    StoreContent::Register();
    const StoreRig rig = BuildStoreScene();
    screen->storeScene = rig.root;

    RectTransform* main = Rect("MainContent", rt, Fill());
    screen->mainContent = main->gameObject();
    // Anchored across the full width of the top edge, where the size is an offset: -32 leaves a
    // margin of 16 on each side, while 96 is the true height.
    Image* top = Panel("TopBar", main, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "STORE", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    const ItemType counters[] = {ItemType::credits, ItemType::crystals, ItemType::weaponXP};
    // Laid out from the right edge: the offsets are -650, -400 and -150, and a width of 230 leaves
    // gaps of 20.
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
    MakeButton("Open", credits->transform(), At({0.5f, 0}, {0, 56}, {300, 72}), "EXCHANGE", Palette::CallToAction)
        .button->onClick.Add([s = Ref<StoreSimpleScreen>(screen)] {
            // False because the player came from the main page, whereas Init passes true. The
            // click handler holds a Ref and tests it, so a click after the screen is gone does
            // nothing.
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
        // Centres fall at -480, -100 and 280. With a width of 340 the cards are 40 apart and the
        // last one ends at 450.
        Image* card = Panel("Crate" + std::to_string(i), main,
                            At({0.5f, 0}, {-480 + 380 * float(i), 240}, {340, 190}), Palette::Panel);
        auto* open = card->gameObject()->AddComponent<Button>();
        open->targetGraphic = Body(card);
        open->onClick.Add([s = Ref<StoreSimpleScreen>(screen), i] {
            if (!s || !GameState::Store) return;
            // The category is looked up on each click, not captured, so the package is the one the
            // store holds at that moment. An index past the end still opens the carousel, with no
            // package chosen.
            auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
            s->OpenLootboxStore(crates && size_t(i) < crates->packages.size() ? crates->packages[size_t(i)]
                                                                              : nullptr);
        });
        // The name above the price tag, both inside the card; the row keeps left of the bundles.
        screen->crateNames.emplace_back(Label("Name", card->transform(), At({0.5f, 1}, {0, -30}, {310, 40}),
                                              "", 26, Palette::Text, TextAnchor::MiddleCenter,
                                              FontStyle::Bold));
        ItemUI* price = PassiveItemView(card->transform(), "Price", {0, -22}, 0.75f);
        price->isPrice = true;
        // Names and prices are added once per card in the same order, because ShowMain pairs them
        // with the packages by index.
        screen->cratePrices.emplace_back(price);
    }

    // Right: the free supply crate, every 12 hours.
    Image* free = Card(main, "FreeShopCrate", At({1, 1}, {-250, -325}, {420, 290}), "FREE SUPPLY CRATE",
                       "A free weapon every 12 hours.", Palette::Accent);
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
    // The right column is stacked by hand: the free crate spans -180 to -470, the heading -487 to
    // -523, and this view starts at -525. A change in one height means moving those below it.
    Image* bundlesView =
        Panel("WeaponBundles", main, At({1, 1}, {-250, -700}, {420, 350}), Color(0, 0, 0, 0), false);
    auto* bundles = bundlesView->gameObject()->AddComponent<WeaponBundlesPopup>();
    ScrollList bundleList = VerticalScrollList(bundlesView, 10, 0);
    bundles->bundlesParent = bundleList.list;
    // On a plate: the note stands over the crates on the stand, which would swallow its lines.
    Image* nonePlate = Panel("None", bundlesView->transform(), At({0.5f, 1}, {0, -60}, {410, 100}), Palette::Panel,
                             false);
    nonePlate->raycastTarget = false;
    Text* none = Label("Text", nonePlate->transform(), Fill(4),
                       "No event bundle right now.\nBundles come with the Sign of Evil.", 22, Palette::Dim,
                       TextAnchor::MiddleCenter);
    none->horizontalOverflow = HorizontalWrapMode::Wrap;
    // Points to the plate, not to its text, so that both appear and vanish together.
    bundles->emptyLabel = nonePlate->gameObject();

    BuildExchangePage(*screen, rt);
    // Built on the same rig as the counter, so the carousel moves the store's own camera between
    // the marks made there.
    screen->lootboxStore = BuildCarousel(rt, rig);
    screen->lootboxStore->store = screen;
    // Supplies and offers go under the common screens parent, not under this screen, so hiding the
    // store does not hide them too.
    screen->supplies = BuildSuppliesScreen(screens, rig);
    screen->offers = BuildOffersScreen(screens);
    ui.bundleContentScreen = BuildBundleContentScreen(screens);
    ui.weaponBundleScreen = BuildWeaponBundleScreen(screens);
    ui.storeScreen = screen;
    // Hidden once everything is wired; Show brings it up later.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
