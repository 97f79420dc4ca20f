/*
 * Runs the tabbed store, which shows one category at a time as a row of package cards. A toggle,
 * Show and Init all end in SwitchStore, which throws away the old cards and copies new ones from
 * the category's template. A tap on a card comes back through Callback, which buys the package and
 * redraws the cards. m_id is the tab on view, or -1 while nothing is built; SaveState and Init
 * carry it through m_settings. The builder at the end lays out the screen with its hidden
 * templates.
 */
#include "game/meta/ui/StoreScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/ResolvedReward.h"
#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/meta/ui/MetaWidgets.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutGroup.h"

namespace Grimward {

void StoreScreen::Show() {
    // TabFor sends every page but Crystals to Resources, so Default opens there.
    Show(StorePage::Default);
}

void StoreScreen::Show(StorePage page) {
    const int tab = TabFor(page);
    // A screen already in front only changes its tab. Otherwise the tab waits in m_settings until
    // Init reads it.
    if (isCurrent()) {
        SelectTab(tab);
        return;
    }
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->storeId = tab;
    ShowThisScreen();
}

void StoreScreen::Init() {
    SelectTab(m_settings ? m_settings->storeId : Resources);
}

void StoreScreen::SelectTab(int id) {
    // The toggle is lit without its event and SwitchStore is called directly, so the switch also
    // works for a tab that has no toggle, such as PVPCredits in the layout built below.
    if (id >= 0 && id < kTabCount && toggles[size_t(id)]) toggles[size_t(id)]->SetIsOnWithoutNotify(true);
    SwitchStore(id);
}

Ref<PackagePanel> StoreScreen::TemplateFor(int id) const {
    switch (id) {
    case Bundles:
        return bundlePanel;
    case Resources:
        return resourcesPanel;
    case Crystals:
        return crystalsPanel;
    // Shipments, ShardTokens and the two credit tabs all use the shard card.
    default:
        return shardsPanel;
    }
}

void StoreScreen::SwitchStore(int id) {
    // A repeated id is ignored, so the cards on view are not rebuilt. Dispose sets m_id back to -1
    // so that the same tab is built again on the next visit.
    if (id == m_id) return;
    m_id = id;
    DestroyContent();
    if (id < 0 || id >= kTabCount) return;
    // A missing category leaves the tab empty; the lookup logs it.
    m_currentStore = GameState::Store ? GameState::Store->GetCategory(kTabCategories[id]) : nullptr;
    if (RefreshPanel) RefreshPanel->SetActive(false);
    const Ref<PackagePanel> proto = TemplateFor(id);
    if (m_currentStore && proto) {
        for (const auto& package : m_currentStore->packages) {
            PackagePanel* panel = proto->Copy();
            if (!panel) continue;
            m_content.emplace_back(panel);
            // The card hands its own package back on a tap. The lambda holds a bare this, so the
            // cards must be gone before the screen is.
            panel->Init(package, [this](std::shared_ptr<Package> p) { Callback(std::move(p)); });
        }
    }
    for (const auto& other : {bundlePanel, resourcesPanel, crystalsPanel, shardsPanel})
        if (other) other->gameObject()->SetActive(false);
    if (currency) {
        // Only a category whose first package is priced has a currency to count.
        const bool counted = id >= ShardTokens && m_currentStore && !m_currentStore->packages.empty() &&
                             m_currentStore->packages.front()->price;
        currency->gameObject()->SetActive(counted);
        if (counted) currency->Init(m_currentStore->storeCurrency());
    }
    UpdateRefreshCost();
}

void StoreScreen::UpdateRefreshCost() {
    if (RefreshCost && m_currentStore && m_currentStore->refreshPrice)
        RefreshCost->Init(*m_currentStore->refreshPrice);
}

void StoreScreen::Refresh() {
    // A category without a refreshPrice cannot be restocked by hand. For the others this only
    // asks; nothing changes until YES runs ActualRefresh.
    if (!UI::DialogBox || !m_currentStore || !m_currentStore->refreshPrice) return;
    UI::DialogBox->Show(kRefreshHeader, kRefreshMessage)
        ->SetLeftButton("NO", nullptr, true)
        ->SetRightButton(
            "YES", [this] { ActualRefresh(); }, true)
        ->SetPrice(m_currentStore->refreshPrice->price());
}

void StoreScreen::ActualRefresh() {
    // When ManualRestock refuses, neither the message nor the redraw follows.
    if (!m_currentStore || !m_currentStore->ManualRestock()) return;
    if (UI::ShortMessage) UI::ShortMessage->Show(kRefreshed, ZVMessageType::Normal);
    UpdateRefreshCost();
    for (const auto& panel : m_content)
        if (panel) panel->UpdateVisuals();
}

void StoreScreen::Callback(std::shared_ptr<Package> package) {
    if (!package) return;
    std::shared_ptr<ResolvedReward> result;
    // A refused purchase and one that yields no reward both end here, without a message.
    if (!package->Purchase(result) || !result) return;
    // Bundles, Resources and Crystals are tabs 0 to 2 and open the items popup. Shipments and the
    // tabs after it report only the first item, in a short message.
    if (m_id < Shipments) {
        if (UI::ItemsPopup) UI::ItemsPopup->Show(*result);
    } else if (result->items.Count() > 0 && UI::ShortMessage) {
        const Item& item = result->firstItem();
        UI::ShortMessage->Show("Success! Received " + std::to_string(item.amount) + " " +
                                   std::string(EnumName(item.itemType)) + " shards.",
                               ZVMessageType::Normal);
    }
    UpdateRefreshCost();
    // A bundle is bought after its content screen went back, so its panel was built before the purchase.
    for (const auto& panel : m_content)
        if (panel) panel->UpdateVisuals();
}

void StoreScreen::SaveState() {
    if (m_settings) m_settings->storeId = m_id;
}

void StoreScreen::DestroyContent() {
    for (const auto& panel : m_content)
        if (panel) Object::Destroy(panel->gameObject());
    m_content.clear();
}

void StoreScreen::Dispose() {
    m_id = -1;
    DestroyContent();
}

using namespace UIKit;
using namespace MetaWidgets;

StoreScreen* BuildOffersScreen(Transform* screens) {
    RectTransform* rt = Rect("StoreScreen", screens, Fill());
    auto* screen = rt->gameObject()->AddComponent<StoreScreen>();
    Image* backdrop = Panel("Backdrop", rt, Fill(), Color(0.025f, 0.03f, 0.045f, 1), false);
    backdrop->raycastTarget = false;
    // The three counters stand at -650, -400 and -150 from the right edge; one more step of 250
    // gives the -900 used below.
    Image* top = ScreenTopBar(rt, "OFFERS", screen,
                              {ItemType::crystals, ItemType::weaponScrap, ItemType::vivadoviOrbs});
    // The token store's own currency joins the bar's row of counters, left of the three there.
    screen->currency =
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * 3, 0}, {230, 72}), ItemType::metal);
    screen->currency->gameObject()->SetActive(false);

    // Tabs for the categories a player can pay for.
    const char* names[] = {"BUNDLES", "RESOURCES", "CRYSTALS", "SHIPMENTS", "TOKENS"};
    RectTransform* tabs = Rect("Tabs", rt, At({0.5f, 1}, {0, -170}, {1500, 80}));
    auto* group = tabs->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 5; ++i) {
        // The centres run -600, -300, 0, 300, 600; at a width of 280 that leaves 20 between tabs.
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
        // A change of tab raises two events, one for the toggle going off and one for the toggle
        // going on; only the second switches the store. The Ref is tested because the screen may
        // be gone by then.
        toggle->onValueChanged.Add([s = Ref<StoreScreen>(screen), i](bool isOn) {
            if (isOn && s) s->SwitchStore(i);
        });
        screen->toggles[size_t(i)] = toggle;
    }

    // The row is 420 shorter than the screen and centred 20 below its middle, so it starts 210 +
    // 20 = 230 from the top, 20 under the tabs, which end at 210.
    RectTransform* row = Rect("Content", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-80, -420}});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    screen->bundlePanel = MakeBundlePanel(row);
    screen->resourcesPanel = MakeOfferItemsPanel(row);
    screen->crystalsPanel = MakeOfferItemsPanel(row);
    screen->shardsPanel = MakeOfferShardsPanel(row);
    // The templates live in the row they serve and must stay hidden, or they would stand among the
    // real offers.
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

} // namespace Grimward
