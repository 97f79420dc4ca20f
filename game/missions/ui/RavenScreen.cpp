/*
 * Runs the cargo screen, with a card for each ship and a popup in which a cargo is chosen for the
 * trip. ShowMissionPopup stores the ship, CargoSelected stores the cargo id and reveals SEND, and
 * StartMission has the activity turn that id into an item and a duration for the ship's SendRaven.
 * The main content and the popup are shown in turn. The cargo id also indexes kCargo and items, so
 * these must keep the same order as the activity's GetItem.
 */
#include "game/missions/ui/RavenScreen.h"

#include "game/content/PlaceholderSprites.h"
#include "game/content/RavenContent.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/RavenActivity.h"
#include "game/missions/activities/RavenSlot.h"
#include "game/missions/ui/ActivityScreenFrame.h"
#include "game/missions/ui/RavenSlotUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
// Null while GameState::Activities is not set or holds no raven, so callers test the result before
// using it.
RavenActivity* Activity() {
    return GameState::Activities ? GameState::Activities->raven.get() : nullptr;
}
void SetActive(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

void RavenScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

bool RavenScreen::notify() const {
    return RavensWaiting();
}

// Static, so the question can be asked without a screen at hand; without an activity the answer is
// false.
bool RavenScreen::RavensWaiting() {
    RavenActivity* activity = Activity();
    return activity && activity->ravensAvailable() > 0;
}

void RavenScreen::ShowMissionPopup(std::shared_ptr<RavenSlot> raven) {
    m_ravenSelected = std::move(raven);
    // m_cargoSelected still holds the id from the last visit. Hiding SEND along with the frame
    // means a cargo has to be chosen again before anything can be sent.
    if (startButton) startButton->gameObject()->SetActive(false);
    if (selection) selection->gameObject()->SetActive(false);
    SetActive(missionPopup, true);
    SetActive(mainContent, false);
}

void RavenScreen::CargoSelected(int id) {
    m_cargoSelected = id;
    if (selection && id >= 0 && id < int(items.size()) && items[size_t(id)]) {
        // The frame and the entries share a parent and centred anchors, so copying the anchored
        // position puts the frame exactly behind the chosen entry.
        selection->SetAnchoredPosition(items[size_t(id)]->anchoredPosition());
        selection->gameObject()->SetActive(true);
    }
    if (startButton) startButton->gameObject()->SetActive(true);
}

void RavenScreen::StartMission() {
    RavenActivity* activity = Activity();
    // A ship must have been handed to ShowMissionPopup first; without one the popup stays open and
    // no message is shown.
    if (!activity || !m_ravenSelected) return;
    Item item;
    TimeSpan duration;
    // Fills both values from the one id, so the ship gets the trip length that belongs to its
    // cargo.
    activity->GetItem(m_cargoSelected, item, duration);
    if (UI::ShortMessage) UI::ShortMessage->Show(kMissionStartedMessage, ZVMessageType::Normal);
    m_ravenSelected->SendRaven(item, duration);
    CloseMissionPopup();
}

void RavenScreen::CloseMissionPopup() {
    SetActive(missionPopup, false);
    SetActive(mainContent, true);
}

// Puts the ship view back in front, so a screen left with its popup open does not come back with
// it.
void RavenScreen::Dispose() {
    SetActive(missionPopup, false);
    SetActive(mainContent, true);
}

namespace {

using namespace UIKit;

// Display text for one cargo entry. The item and duration that are really sent come from
// RavenActivity::GetItem, so a change there has to be repeated in this text.
struct Cargo {
    const char* name;
    ItemType type;
    const char* amount;
    const char* trip;
};
// What each cargo id brings; the amounts of the first three follow the idle income rates.
constexpr Cargo kCargo[RavenActivity::cargoCount] = {
    {"CREDITS", ItemType::credits, "30 min of income", "1 MIN"},
    {"WEAPON XP", ItemType::weaponXP, "60 min of income", "1 H"},
    {"METAL", ItemType::metal, "60 min of income", "1 H"},
    {"CRYSTALS", ItemType::crystals, "50 - 199", "6 H"},
    {"YELLOW ENERGY", ItemType::yellowEnergy, "5", "6 H"},
    {"RARE SHARDS", ItemType::rareShards, "10 - 29", "6 H"},
};
// Sized by shipsCount: a name too many does not compile, but a missing one would be a null pointer
// handed to Label.
const char* kShipNames[RavenActivity::shipsCount] = {"RAVEN I", "RAVEN II", "RAVEN III"};

RavenSlotUI* BuildShip(Transform* parent, RavenScreen* screen, int id) {
    // Cards stand 540 apart around the middle: ids 0, 1 and 2 land at x = -540, 0 and 540, which
    // leaves 60 between cards 480 wide.
    Image* card = Panel(std::string("Ship") + std::to_string(id), parent,
                        At({0.5f, 0.5f}, {-540 + 540 * float(id), -60}, {480, 420}), Palette::Panel);
    auto* view = card->gameObject()->AddComponent<RavenSlotUI>();
    view->id = id;
    view->ravenScreen = screen;
    // Body gives the card's graphic under a more general type; the cast leaves bg null if that
    // graphic is not an Image.
    view->bg = dynamic_cast<Image*>(Body(card));
    view->readyColor = Palette::Panel;
    view->inProgressColor = Color(0.05f, 0.1f, 0.12f, 0.95f);
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = Body(card);
    // The tap goes to the slot view, which carries the ship's id and the screen, and not straight
    // to the popup.
    button->onClick.Add(view, &RavenSlotUI::OnTap);
    Transform* t = card->transform();
    // The graphics laid over the card, here and below, take no raycasts, so a tap on the name, the
    // picture or the status lands on the card and its button.
    Label("Name", t, At({0.5f, 1}, {0, -44}, {440, 50}), kShipNames[id], 36, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    Icon(t, At({0.5f, 0.5f}, {0, 30}, {400, 200}), Resources::Load<Sprite>(RavenContent::ShipSprite(id)))
        ->raycastTarget = false;
    Text* status = Label("Status", t, At({0.5f, 0}, {0, 70}, {440, 50}), "", 32, Palette::Text,
                         TextAnchor::MiddleCenter, FontStyle::Bold);
    status->raycastTarget = false;
    view->statusLine = status;
    Image* arrived = Panel("Completed", t, At({0.5f, 0}, {0, 70}, {440, 70}), Palette::Amber, false);
    arrived->raycastTarget = false;
    Label("Text", arrived->transform(), Fill(), "COLLECT CARGO", 32, Palette::Ink, TextAnchor::MiddleCenter,
          FontStyle::Bold)
        ->raycastTarget = false;
    view->completed = arrived->gameObject();
    Image* dot =
        Icon(t, At({1, 1}, {-24, -24}, {26, 26}), Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    dot->raycastTarget = false;
    view->notification = dot->gameObject();
    // The banner covers the status line at the same spot, so it starts hidden and leaves the
    // status readable.
    arrived->gameObject()->SetActive(false);
    return view;
}

} // namespace

RavenScreen* BuildRavenScreen(Transform* screens, UI& ui) {
    // BuildShip loads the sprites that RavenContent names, so the registration comes before any
    // card is built.
    RavenContent::Register();
    RectTransform* rt = nullptr;
    auto* screen = ActivityScreenFrame::Build<RavenScreen>("RavenScreen", screens, "CARGO RUNS", rt);
    RectTransform* main = Rect("MainContent", rt, Fill());
    Label("Hint", main, At({0.5f, 1}, {0, -170}, {1400, 50}),
          "Send a ship for cargo. Trips go on while you are away.", 30, Palette::Dim,
          TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    for (int id = 0; id < RavenActivity::shipsCount; ++id)
        screen->slots[size_t(id)] = BuildShip(main, screen, id);
    screen->mainContent = main->gameObject();

    GameObject* popupRoot = nullptr;
    Image* popup = Modal("MissionPopup", rt, {1500, 800}, popupRoot);
    Transform* t = popup->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {1200, 56}), "CHOOSE THE CARGO", 42, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform* grid = Rect("Cargo", t, Fill());
    // Behind the entries: it shows as an even amber rim around the chosen one.
    Image* frame = Panel("Selection", grid, At({0.5f, 0.5f}, {0, 0}, {404, 284}), Palette::Amber, false);
    frame->raycastTarget = false;
    screen->selection = dynamic_cast<RectTransform*>(frame->transform());
    for (int id = 0; id < RavenActivity::cargoCount; ++id) {
        const Cargo& c = kCargo[id];
        // The rows sit between the title and the buttons with as much room above as below.
        const Vector2 at(-440 + 440 * float(id % 3), id < 3 ? 150 : -140);
        Image* entry = Panel(std::string("Cargo") + std::to_string(id), grid,
                             At({0.5f, 0.5f}, at, {380, 260}), Palette::PanelLight);
        auto* button = entry->gameObject()->AddComponent<Button>();
        button->targetGraphic = Body(entry);
        // The id is captured by value, so each entry keeps its own number after the loop has moved
        // on.
        button->onClick.Add([screen, id] { screen->CargoSelected(id); });
        Transform* e = entry->transform();
        Icon(e, At({0.5f, 1}, {0, -66}, {100, 100}), SpriteManager::GetSprite(c.type))->raycastTarget = false;
        Label("Name", e, At({0.5f, 0}, {0, 100}, {360, 40}), c.name, 28, Palette::Text,
              TextAnchor::MiddleCenter, FontStyle::Bold)
            ->raycastTarget = false;
        Label("Amount", e, At({0.5f, 0}, {0, 62}, {360, 34}), c.amount, 24, Palette::Amber,
              TextAnchor::MiddleCenter)
            ->raycastTarget = false;
        Label("Trip", e, At({0.5f, 0}, {0, 26}, {360, 34}), std::string("TRIP ") + c.trip, 22, Palette::Dim,
              TextAnchor::MiddleCenter)
            ->raycastTarget = false;
        // Kept for CargoSelected, which reads the entry's position from here.
        screen->items[size_t(id)] = dynamic_cast<RectTransform*>(entry->transform());
    }
    // The first sibling is drawn first, so the entries cover all of the frame but its rim.
    frame->transform()->SetAsFirstSibling();
    // A row that centres what shows: SEND hides until a cargo is chosen, and CLOSE alone sits in the middle.
    RectTransform* row = Rect("Buttons", t, At({0.5f, 0}, {0, 50}, {660, 72}));
    auto* rowLayout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowLayout->spacing = 20;
    rowLayout->childAlignment = TextAnchor::MiddleCenter;
    // The group places the buttons but leaves their size alone. Two of 320 and the gap of 20 fill
    // the row's 660 exactly.
    rowLayout->childControlWidth = false;
    rowLayout->childControlHeight = false;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    // The row follows the order of creation, so CLOSE stands to the left of SEND.
    ButtonParts close = MakeButton("Close", row, At({0.5f, 0.5f}, {0, 0}, {320, 72}), "CLOSE");
    ButtonParts start = MakeButton("Start", row, At({0.5f, 0.5f}, {0, 0}, {320, 72}), "SEND", Palette::Amber, 34);
    start.label->color = Palette::Ink;
    start.button->onClick.Add(screen, &RavenScreen::StartMission);
    screen->startButton = start.button;
    close.button->onClick.Add(screen, &RavenScreen::CloseMissionPopup);
    popupRoot->SetActive(false);
    screen->missionPopup = popupRoot;

    ui.ravenScreen = screen;
    // The popup was switched off separately above, so activating the screen object brings up the
    // ships and not the cargo choice.
    rt->gameObject()->SetActive(false);
    return screen;
}

} // namespace Grimward
