/*
 * Shows the supplies store as two pages of one screen: a scrolling list of daily deals and crates,
 * and a carousel for choosing a crate. Show stores the wanted page in the settings, Init reads it
 * and SwitchStore opens it. The list's cards are copies of hidden templates, tracked in m_content,
 * destroyed when the page is left and built again from the store on return. A restock rebuilds the
 * list if it is open, and LateUpdate finishes the layout. BuildSuppliesScreen creates the objects
 * and templates this relies on.
 */
#include "game/meta/ui/SuppliesScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/Item.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/Reward.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ScreenSettings.h"
#include "game/app/UI.h"
#include "game/ui/ZVTimerUI.h"
#include "game/meta/ui/MetaWidgets.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace Grimward {

void SuppliesScreen::Show() {
    Show(StorePage::Default);
}

void SuppliesScreen::Show(StorePage page) {
    // When the screen is already open the page is swapped in place, without new settings or
    // another opening.
    if (isCurrent()) {
        SwitchStore(page, false);
        return;
    }
    // The settings must exist before ShowThisScreen, because Init takes the starting page from
    // them.
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->storePage = page;
    ShowThisScreen();
}

void SuppliesScreen::Init() {
    if (restockButton) restockButton->SetActive(GameState::showDebugInfo);
    if (GameState::Store) {
        // Removing before adding keeps a single subscription even if Init runs twice without a
        // Dispose between; otherwise one restock would rebuild the list twice.
        GameState::Store->onRestock.Remove(this, &SuppliesScreen::OnStoreRestocked);
        GameState::Store->onRestock.Add(this, &SuppliesScreen::OnStoreRestocked);
    }
    SwitchStore(m_settings ? m_settings->storePage : StorePage::Default, false);
}

// The second argument is ignored. A page other than Lootboxes or Default leaves the current view
// as it is.
void SuppliesScreen::SwitchStore(StorePage page, bool) {
    if (page == StorePage::Lootboxes)
        OpenLootboxStore(nullptr);
    else if (page == StorePage::Default)
        ShowMain();
}

void SuppliesScreen::ShowMain() {
    currentPage = StorePage::Default;
    if (lootboxStore) lootboxStore->gameObject()->SetActive(false);
    // The list is activated before its cards are built and measured, as layout is computed for
    // active objects.
    if (mainContent) mainContent->SetActive(true);
    if (storeScene) storeScene->SetActive(true);
    if (GameState::Store) {
        if (restockTimer) restockTimer->Init(GameState::Store->timer);
        if (restockTimer2) restockTimer2->Init(GameState::Store->timer);
    }
    // Old cards go first, so calling ShowMain while the list is already open does not double them.
    DestroyContent();
    BuildContent();
    // The second pass starts from the sizes the first one set. The flag raised below adds one more
    // pass in LateUpdate.
    RebuildLayout();
    RebuildLayout();
    // 1 is the top of the list. This follows the layout passes because the scroll position depends
    // on the content's height.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    m_rebuildLayout = true;
}

// Fills the list from the store, deals first and crates after them. It only adds cards, so callers
// run DestroyContent beforehand. A missing store or category adds nothing.
void SuppliesScreen::BuildContent() {
    if (!GameState::Store) return;
    if (auto deals = GameState::Store->GetCategory(StoreManager::kDailyDeals)) {
        for (const auto& package : deals->packages) {
            const PackagePanel* proto = nullptr;
            // The price is tested first: a weapon without a price gets the free card, a priced
            // weapon the shards card, and anything else with a price the items card.
            if (!package->price)
                proto = freeItemPanel.get();
            else if (package->product && Item::IsWeapon(package->product->itemType))
                proto = shardsPanel.get();
            else
                proto = itemsPanel.get();
            // shardsPanel is needed even for the other kinds, because its parent is the list that
            // receives the copies. A package with no usable template is skipped.
            if (!proto || !shardsPanel || !proto->makeCopy) continue;
            // Every deal sits in the shards template's list, whatever its kind.
            PackagePanel* panel = proto->makeCopy(shardsPanel->transform()->parent());
            if (!panel) continue;
            // The templates are kept inactive, so a copy may start out hidden too.
            panel->gameObject()->SetActive(true);
            m_content.emplace_back(panel);
            // The callback holds a plain pointer to this screen, so the card must not outlive it;
            // Dispose destroys the cards for that reason.
            panel->Init(package, [this](std::shared_ptr<Package> p) { Purchase(std::move(p)); });
        }
    }
    // itemsPanel has a more specific type and is wrapped as a Ref<PackagePanel> so the three
    // templates fit one list. Hiding them keeps blank cards out of the grid.
    for (const Ref<PackagePanel>& proto : {freeItemPanel, shardsPanel, Ref<PackagePanel>(itemsPanel.get())})
        if (proto) proto->gameObject()->SetActive(false);
    if (auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore)) {
        for (const auto& package : crates->packages) {
            if (!lootboxPanel) break;
            PackagePanel* panel = lootboxPanel->Copy();
            if (!panel) continue;
            m_content.emplace_back(panel);
            // Tapping a crate buys nothing yet; it opens the carousel with that crate's package
            // passed along.
            panel->Init(package, [this](std::shared_ptr<Package> p) { OpenLootboxStore(std::move(p)); });
        }
    }
    if (lootboxPanel) lootboxPanel->gameObject()->SetActive(false);
}

void SuppliesScreen::DestroyContent() {
    // An entry may already be empty if its object was destroyed elsewhere. Clearing the list
    // afterwards makes a repeated call harmless.
    for (const auto& panel : m_content)
        if (panel) Object::Destroy(panel->gameObject());
    m_content.clear();
}

// Null means no particular crate was chosen, as when SwitchStore opens the page. The package is
// taken by value so it stays alive while HideMain destroys the card that supplied it.
void SuppliesScreen::OpenLootboxStore(std::shared_ptr<Package> package) {
    HideMain();
    if (storeScene) storeScene->SetActive(true); // the carousel's camera looks at the counter
    // Set before the early return, so a restock does not build cards into the hidden list even
    // when the carousel is missing.
    currentPage = StorePage::Lootboxes;
    if (!lootboxStore || !GameState::Store) return;
    auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
    // A missing crate category becomes an empty list, so the carousel is still initialised.
    lootboxStore->Init(crates ? crates->packages : std::vector<std::shared_ptr<Package>>{},
                       std::move(package));
}

void SuppliesScreen::HideMain() {
    DestroyContent();
    if (mainContent) mainContent->SetActive(false);
}

void SuppliesScreen::Purchase(std::shared_ptr<Package> package) {
    if (!package) return;
    std::shared_ptr<ResolvedReward> result;
    // The popup needs both a successful purchase and a resolved reward; if either is missing,
    // nothing is shown.
    if (!package->Purchase(result) || !result) return;
    if (UI::ItemsPopup) UI::ItemsPopup->Show(*result);
}

void SuppliesScreen::OnStoreRestocked() {
    // On the carousel page there are no list cards to replace, and ShowMain will build fresh ones
    // on return. Unlike ShowMain, this keeps the scroll position.
    if (currentPage == StorePage::Default) {
        DestroyContent();
        BuildContent();
    }
    m_rebuildLayout = true;
}

// Writes the open page back to the settings. If the list was opened and the player moved on to the
// carousel, the next Init with these settings starts at Lootboxes.
void SuppliesScreen::SaveState() {
    if (m_settings) m_settings->storePage = currentPage;
}

void SuppliesScreen::Dispose() {
    // Unsubscribing comes first, so no later restock can add cards to a closed screen.
    if (GameState::Store) GameState::Store->onRestock.Remove(this, &SuppliesScreen::OnStoreRestocked);
    DestroyContent();
    if (lootboxStore) lootboxStore->gameObject()->SetActive(false);
    if (storeScene) storeScene->SetActive(false);
}

void SuppliesScreen::LateUpdate() {
    if (!m_rebuildLayout) return;
    // Cleared before the work, so several requests within one frame cost a single layout pass.
    m_rebuildLayout = false;
    RebuildLayout();
}

void SuppliesScreen::RebuildLayout() {
    if (vlg) LayoutRebuilder::ForceRebuildLayoutImmediate(vlg.get());
}

void SuppliesScreen::ForceRestock() {
    if (GameState::Store) GameState::Store->Restock();
}

bool SuppliesScreen::notify() const {
    // Asks the store directly, so the badge is right even if the screen was never opened; without
    // a store there is no badge.
    return GameState::Store && GameState::Store->freeSupliesAvailable();
}

namespace {

using namespace UIKit;
using namespace MetaWidgets;

// The prefix must end with an opening color tag, since the suffix set here closes it. The label
// stays empty until the timer writes to it.
ZVTimerUI* TimerLabel(Transform* parent, const Place& p, const std::string& prefix, int size = 26) {
    Text* text = Label("Restock", parent, p, "", size, Palette::Dim, TextAnchor::MiddleCenter);
    auto* timer = text->gameObject()->AddComponent<ZVTimerUI>();
    timer->text = text;
    timer->prefix = prefix;
    timer->sufix = "</color>";
    return timer;
}

} // namespace

SuppliesScreen* BuildSuppliesScreen(Transform* screens, const StoreRig& rig) {
    RectTransform* rt = Rect("SuppliesScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<SuppliesScreen>();
    screen->storeScene = rig.root;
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

    // The margins are 40 at each side, 155 + 25 = 180 above and 155 - 25 = 130 below, leaving room
    // for the two countdown labels. The mask clips cards scrolled past these edges.
    Image* view =
        Panel("List", main, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -25}, {-80, -310}}, Color(0, 0, 0, 0), false);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Anchored and pivoted at the top with no height of its own: the size fitter sets the height
    // from the rows, and the content grows downwards.
    RectTransform* grid = Rect("Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = kDealCard;
    layout->spacing = Vector2(22, 22);
    // As many columns as the screen's width holds: six on 16:9, fewer on a narrower screen, never a
    // card cut at the sides of the list.
    layout->constraint = GridLayoutGroup::Constraint::Flexible;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->padding.top = layout->padding.bottom = 10;
    grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = grid;
    screen->scrollRect = scroll;
    // RebuildLayout works on this transform, so it must be the object that carries the grid
    // layout.
    screen->vlg = grid;
    // The templates live inside the grid because the deal copies are added to the shards
    // template's parent.
    screen->freeItemPanel = MakeFreeItemPanel(grid);
    screen->shardsPanel = MakeShardsPanel(grid);
    // The two casts must succeed, since the loop below uses the four templates without a null
    // test.
    screen->itemsPanel = dynamic_cast<ItemsStorePanel*>(MakeDealItemsPanel(grid));
    screen->lootboxPanel = dynamic_cast<LootboxStorePanel*>(MakeLootboxPanel(grid));
    for (PackagePanel* proto : {screen->freeItemPanel.get(), screen->shardsPanel.get(),
                                static_cast<PackagePanel*>(screen->itemsPanel.get()),
                                static_cast<PackagePanel*>(screen->lootboxPanel.get())})
        proto->gameObject()->SetActive(false);
    screen->restockTimer2 = TimerLabel(main, At({0.5f, 0}, {0, 50}, {900, 36}),
                                       "Deals and the gift change at UTC midnight, in <color=white>", 22);

    // The carousel is given the screen's root rather than MainContent, so it can stay visible when
    // HideMain switches the list off. The links run both ways: the screen opens the carousel, and
    // the carousel can reach the screen.
    LootboxStore* carousel = BuildCarousel(rt, rig);
    carousel->supplies = screen;
    screen->lootboxStore = carousel;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
