/*
 * Shows combat events as a row of covers and swaps that row for a reward popup when asked. Init
 * creates the covers from the event manager, and Dispose destroys them again, so m_content holds
 * just the covers of the current showing. BuildAllEventsScreen assembles the widgets once, fills
 * in the references the methods depend on and leaves the screen hidden until it is shown.
 */
#include "game/missions/ui/AllEventsScreen.h"

#include "game/content/EventContent.h"
#include "game/app/GameState.h"
#include "game/missions/activities/CombatEvent.h"
#include "game/missions/activities/CombatEventsManager.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/missions/ui/CombatEventCoverUI.h"
#include "game/missions/ui/EventRewardPopup.h"
#include "game/ui/ItemsListUI.h"
#include "game/app/UI.h"
#include "game/ui/FitRowToWidth.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void AllEventsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void AllEventsScreen::Init() {
    m_content.clear();
    m_content.reserve(6);
    // With no event manager or no row to fill, the screen opens with an empty cover list.
    if (!GameState::CombatEvents || !eventsLayout) return;
    // An event whose cover cannot be created is skipped, so m_content may hold fewer entries than
    // there are events.
    auto add = [this](const std::shared_ptr<CombatEvent>& event) {
        CombatEventCoverUI* cover = CombatEventCoverUI::Instantiate(*event, false);
        if (!cover) return;
        cover->transform()->SetParent(eventsLayout.get(), false);
        m_content.emplace_back(cover);
    };
    // Active events are added before upcoming ones, which puts them first in the row.
    for (const auto& event : GameState::CombatEvents->GetActiveEvents()) add(event);
    for (const auto& event : GameState::CombatEvents->GetUpcomingEvents(upcomingDays)) add(event);
    // The covers were added in this same call, so the layout is forced now instead of being left
    // for a later pass.
    LayoutRebuilder::ForceRebuildLayoutImmediate(eventsLayout.get());
}

void AllEventsScreen::ShowReward(std::shared_ptr<CombatEvent> combatEvent) {
    if (!eventReward) return;
    eventReward->Init(std::move(combatEvent));
    // The covers stay hidden while the popup is open; its close event brings them back through
    // ShowMainContent.
    if (mainContent) mainContent->gameObject()->SetActive(false);
    eventReward->onPopupClose.Add(this, &AllEventsScreen::ShowMainContent);
}

void AllEventsScreen::ShowMainContent() {
    if (mainContent) mainContent->gameObject()->SetActive(true);
}

void AllEventsScreen::Dispose() {
    // A cover may already be gone by now, so each reference is tested before its object is
    // destroyed.
    for (auto& cover : m_content)
        if (cover) Object::Destroy(cover->gameObject());
    m_content.clear();
    // This comes after the references are dropped, so that assets used only by the covers can be
    // released.
    Resources::UnloadUnusedAssets();
}

AllEventsScreen* BuildAllEventsScreen(Transform* screens, UI& ui) {
    using namespace UIKit;
    // Event content is registered before any widget is built, ahead of the first cover that Init
    // will ask for.
    EventContent::Register();
    RectTransform* rt = nullptr;
    auto* screen =
        ActivityScreenFrame::Build<AllEventsScreen>("AllEventsScreen", screens, "COMBAT EVENTS", rt);
    // The height of -260 around a centred pivot leaves 130 units free at the top and bottom. The
    // title bar ends at 16 + 96 = 112, so the content starts 18 below it.
    RectTransform* main = Rect("MainContent", rt, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -260}});
    Label("Hint", main, At({0.5f, 1}, {0, -20}, {1400, 44}),
          "Timed challenges: three tiers, one reward each. Tap an active event to enter.", 28, Palette::Dim,
          TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    // Pivot at the left edge: a row too wide for a narrow screen starts there and shrinks towards it.
    RectTransform* layout = Rect("EventsLayout", main, {{0, 0}, {1, 1}, {0, 0.5f}, {40, -40}, {-80, -80}});
    auto* row = layout->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The row only positions the covers: with size control and forced expansion both off, each
    // keeps its own width and height.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    layout->gameObject()->AddComponent<FitRowToWidth>();
    screen->mainContent = main;
    screen->eventsLayout = layout;

    GameObject* popupRoot = nullptr;
    Image* popup = Modal("EventReward", rt, {1500, 760}, popupRoot);
    auto* reward = popupRoot->AddComponent<EventRewardPopup>();
    Transform* t = popup->transform();
    reward->eventName = Label("Name", t, At({0.5f, 1}, {0, -50}, {1300, 56}), "", 42, Palette::Accent,
                              TextAnchor::MiddleCenter, FontStyle::Bold);
    reward->coverParent = Rect("Cover", t, At({0, 0.5f}, {260, 20}, {420, 560}));
    Label("RewardsCaption", t, At({0.5f, 1}, {230, -130}, {1000, 40}), "TIER REWARDS, TIERS 1 TO 3", 28,
          Palette::Dim, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    reward->itemsList = BuildItemsList(t, At({0.5f, 0.5f}, {200, 20}, {760, 240}));
    reward->itemsList->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1));
    ButtonParts close = MakeButton("Close", t, At({0.5f, 0}, {0, 70}, {320, 84}), "CLOSE");
    // The popup closes itself through its base class; the screen learns of it only by the event
    // ShowReward subscribes to.
    close.button->onClick.Add(reward, &PopupBase::Close);
    // The popup starts hidden, and so does the whole screen below, after all references are set.
    popupRoot->SetActive(false);
    screen->eventReward = reward;

    ui.allEventsScreen = screen;
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
