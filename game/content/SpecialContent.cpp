/*
 * Builds the tabs and panels of the special offers in code and registers each builder under a
 * resource name. A builder creates a parentless root, puts the toggle or panel component on it,
 * then lays out the children and stores those whose text or visibility can change in that
 * component's fields. The crystal fund and starter task panels also get a row builder, plus one
 * hidden row already made by it, so that both kinds of row share one layout. Layout and starting
 * state are decided here, while the behaviour stays in the component classes.
 */
#include "game/content/SpecialContent.h"
#include "game/content/PlaceholderSprites.h"
#include "game/meta/ui/CrystalFundPanel.h"
#include "game/meta/ui/MonthlyPassPanel.h"
#include "game/meta/ui/SpecialToggle.h"
#include "game/meta/ui/StartAchievementsPanel.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ScaleToFitParent.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVButton.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward::SpecialContent {

namespace {

using namespace UIKit;

const Color kRow(0.07f, 0.09f, 0.12f, 0.95f);
// Green plate for a state already reached: a claimed reward, the active fund or a running pass.
const Color kRunning(0.10f, 0.45f, 0.22f, 1);

// Returns the GameObject rather than the Image, because the caller shows and hides the dot as a
// whole. Raycasts are off so that a tap on the dot still lands on the tab beneath it.
GameObject* Dot(Transform* parent, const Place& p, const Color& color) {
    Image* dot = Icon(parent, p, Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = color;
    dot->raycastTarget = false;
    return dot->gameObject();
}

// A small icon with its amount, for rows too short for the full item view.
ItemUI* SmallItem(Transform* parent, const Place& p) {
    // Offsets run from the rect's left edge to each child's centre: the icon spans 2 to 50 and the
    // amount 55 to 185, which fits the 190 wide places that the rows pass in.
    RectTransform* rt = Rect("Reward", parent, p);
    auto* view = rt->gameObject()->AddComponent<ItemUI>();
    // Sprite and amount start empty. StarterRow calls Init on its view straight away, while
    // FundRow leaves its view to the slot that stores it.
    view->image = Icon(rt, At({0, 0.5f}, {26, 0}, {48, 48}), nullptr);
    view->amount = Label("Amount", rt, At({0, 0.5f}, {120, 0}, {130, 44}), "", 28, Palette::Amber,
                         TextAnchor::MiddleLeft, FontStyle::Bold);
    return view;
}

// Builds one tab button, with the title serving both as the object's name and as its visible text.
// The root has no parent, so whoever instantiates the prefab places it. The selection overlay and
// the notification dot both start hidden and are handed to the SpecialToggle, which therefore
// needs both fields set before it is used.
GameObject* Tab(const std::string& title, const std::string& subtitle) {
    BuildScope scope;
    Image* plate = Panel(title, nullptr, At({0.5f, 1}, {0, 0}, {360, 120}), Palette::Button);
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    // The toggle tints the plate's body graphic, not the selection overlay, which is a separate
    // object switched on and off.
    toggle->targetGraphic = Body(plate);
    auto* tab = plate->gameObject()->AddComponent<SpecialToggle>();
    Image* selection =
        Panel("Selection", plate->transform(), Fill(3), Color(0.30f, 0.85f, 0.95f, 0.28f), false);
    // The overlay covers nearly the whole tab, so it would swallow the taps meant for the toggle
    // if it took raycasts.
    selection->raycastTarget = false;
    tab->selection = selection->gameObject();
    selection->gameObject()->SetActive(false);
    Label("Title", plate->transform(), At({0.5f, 0.5f}, {0, 18}, {330, 44}), title, 30, Palette::Text,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    Label("Subtitle", plate->transform(), At({0.5f, 0.5f}, {0, -24}, {330, 34}), subtitle, 22, Palette::Amber,
          TextAnchor::MiddleCenter);
    tab->notification = Dot(plate->transform(), At({1, 1}, {-16, -16}, {26, 26}), Color(1, 0.3f, 0.25f, 1));
    tab->notification->SetActive(false);
    return plate->gameObject();
}

// Makes the list that rows are added to. The layout only positions its children from the top down
// and centres them; it neither resizes nor stretches them, so each row keeps the size its builder
// gave it. With the fund's spacing of 8, for example, unscaled rows 60 high start 68 apart.
RectTransform* Column(Transform* parent, const Place& p, float spacing) {
    RectTransform* list = Rect("Slots", parent, p);
    auto* layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    return list;
}

// Builds one tier row and wires it to its slot component. Description, counter and reward are
// blank here because the same builder serves every tier. Child offsets are centres measured in the
// unscaled 1300 wide row: the description spans 20 to 380, the bar 400 to 780 and the counter 800
// to 920, so widening one means moving its neighbours.
CrystalFundTierSlot* FundRow(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("TierSlot", parent, At({0.5f, 1}, {0, 0}, {1300, 60}), kRow, false);
    // A narrower screen's panel draws the row smaller, its CLAIM still inside.
    plate->gameObject()->AddComponent<ScaleToFitParent>()->margin = 10;
    auto* slot = plate->gameObject()->AddComponent<CrystalFundTierSlot>();
    Transform* t = plate->transform();
    slot->description = Fit(Label("Description", t, At({0, 0.5f}, {200, 0}, {360, 50}), "", 28, Palette::Text,
                                  TextAnchor::MiddleLeft, FontStyle::Bold),
                            20, false);
    slot->progress = Bar("Progress", t, At({0, 0.5f}, {590, 0}, {380, 16}), Palette::Accent);
    slot->counter = Label("Counter", t, At({0, 0.5f}, {860, 0}, {120, 44}), "", 26, Palette::Dim,
                          TextAnchor::MiddleCenter);
    slot->reward = SmallItem(t, At({0, 0.5f}, {1030, 0}, {190, 56}));
    ButtonParts claim =
        MakeButton("Claim", t, At({1, 0.5f}, {-100, 0}, {180, 50}), "CLAIM", Palette::CallToAction, 24);
    // The handler for taps on a disabled button exists only on ZVButton, hence the cast.
    // MakeButton has to return that type here, since the result is used directly.
    auto* zv = dynamic_cast<ZVButton*>(claim.button);
    zv->onClick.Add(slot, &CrystalFundTierSlot::Claim);
    // Both events lead to the same method, so Claim also runs when the button is not interactable
    // and has to tell the two cases apart itself.
    zv->onNonInteractibleClick.Add(slot, &CrystalFundTierSlot::Claim);
    slot->claimButton = zv;
    // Occupies exactly the place of the claim button, so the slot should show one or the other. It
    // starts hidden, which makes an unclaimed row the default look.
    Image* done = Panel("Claimed", t, At({1, 0.5f}, {-100, 0}, {180, 50}), kRunning, false);
    done->raycastTarget = false;
    Label("Text", done->transform(), Fill(), "CLAIMED", 24, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    slot->claimed = done->gameObject();
    done->gameObject()->SetActive(false);
    return slot;
}

// Builds the fund's header and its list of tiers. The right side of the header holds two
// alternatives centred on the same point: the offer block with timer and button, and the "FUND
// ACTIVE" plate. The offer is visible at first and the plate is hidden; the panel gets both
// objects so that it can swap them.
GameObject* FundPanel() {
    BuildScope scope;
    RectTransform* rt = Rect("CrystalFundPanel", nullptr, Fill());
    auto* panel = rt->gameObject()->AddComponent<CrystalFundPanel>();
    // Anchored to both top corners, the header follows the parent's width and keeps a fixed height
    // of 150.
    Image* head = Panel("Header", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}}, Palette::Panel);
    head->raycastTarget = false;
    Label("Title", head->transform(), At({0, 0.5f}, {330, 26}, {600, 56}), "CRYSTAL FUND", 44,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Fit(Label("Pitch", head->transform(), At({0, 0.5f}, {330, -30}, {600, 40}),
              "Up to <color=white>45,000</color> crystals for completed campaign acts", 24, Palette::Dim),
        18, false);
    RectTransform* offer = Rect("Offer", head->transform(), At({1, 0.5f}, {-300, 0}, {560, 130}));
    panel->timer = Label("Timer", offer, At({0.5f, 1}, {0, -24}, {540, 40}), "", 26, Palette::Amber,
                         TextAnchor::MiddleCenter, FontStyle::Bold);
    ButtonParts take =
        MakeButton("Take", offer, At({0.5f, 0}, {0, 40}, {360, 70}), "TAKE THE FUND", Palette::CallToAction, 30);
    take.button->onClick.Add(panel, &CrystalFundPanel::Take);
    panel->takeButton = take.button;
    // Stores the whole block, so hiding it takes the timer and the button away together.
    panel->offerBlock = offer->gameObject();
    Image* owned = Panel("Owned", head->transform(), At({1, 0.5f}, {-300, 0}, {360, 70}), kRunning, false);
    owned->raycastTarget = false;
    Label("Text", owned->transform(), Fill(), "FUND ACTIVE", 30, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    panel->ownedLabel = owned->gameObject();
    owned->gameObject()->SetActive(false);

    // Stretched over the parent, then shortened and lowered by the same 170. The list thus starts
    // 20 below the 150 high header and still ends at the parent's bottom edge. A change of header
    // height has to be carried over to both numbers.
    RectTransform* slots = Column(rt, {{0, 0}, {1, 1}, {0.5f, 1}, {0, -170}, {0, -170}}, 8);
    panel->slotsLayout = slots;
    // The factory and the template come from the same function, so rows made either way look alike
    // and carry the same wiring.
    panel->slotFactory = FundRow;
    panel->slotTemplate = FundRow(slots);
    // The template sits inside the live list, so it must be inactive or it would show up as an
    // empty tier.
    panel->slotTemplate->gameObject()->SetActive(false);
    return rt->gameObject();
}

// Builds one pass card, and the deluxe flag chooses both the accent colour and the set of panel
// fields that receive the button, plate and timer. It opens no BuildScope of its own because
// PassPanel, its caller, already holds one. The welcome and daily amounts are only printed: the
// monthly card's 300 and 100 over 30 days promise 3,300 crystals, but nothing here grants them.
void PassCard(MonthlyPassPanel* panel, Transform* parent, float x, const std::string& title, int welcome,
              int daily, bool deluxe) {
    Image* card = Panel(title, parent, At({0.5f, 0.5f}, {x, 0}, {620, 640}), Palette::Panel);
    Transform* t = card->transform();
    Label("Title", t, At({0.5f, 1}, {0, -60}, {560, 60}), title, 44,
          deluxe ? Palette::Amber : Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Icon(t, At({0.5f, 1}, {0, -190}, {140, 140}), Resources::Load<Sprite>(PlaceholderSprites::kCircle))
        ->color = deluxe ? Palette::Amber : Palette::Accent;
    Label("Welcome", t, At({0.5f, 0.5f}, {0, -30}, {560, 44}),
          "<color=white>" + std::to_string(welcome) + "</color> crystals at once", 30, Palette::Text,
          TextAnchor::MiddleCenter);
    Label("Daily", t, At({0.5f, 0.5f}, {0, -80}, {560, 44}),
          "<color=white>" + std::to_string(daily) + "</color> crystals a day by mail, 30 days", 28,
          Palette::Dim, TextAnchor::MiddleCenter);
    ButtonParts take =
        MakeButton("Take", t, At({0.5f, 0}, {0, 80}, {380, 80}), "TAKE PASS", Palette::CallToAction, 32);
    // The plate and the day count below it cover the area of the TAKE PASS button, so they are
    // meant to replace it, not to join it. Both start hidden, which leaves the card in its
    // not-yet-taken state.
    Image* running = Panel("Running", t, At({0.5f, 0}, {0, 110}, {380, 60}), kRunning, false);
    running->raycastTarget = false;
    Label("Text", running->transform(), Fill(), "RUNNING", 30, Palette::Text, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    running->gameObject()->SetActive(false);
    Text* days = Label("RemainingDays", t, At({0.5f, 0}, {0, 50}, {560, 44}), "", 28, Palette::Dim,
                       TextAnchor::MiddleCenter);
    days->gameObject()->SetActive(false);
    // The two passes share one panel component, so each card must bind its own Take method and
    // fill its own three fields. Mixing them up would make one card show the state of the other.
    if (deluxe) {
        take.button->onClick.Add(panel, &MonthlyPassPanel::TakeDeluxe);
        panel->deluxeTakeButton = take.button;
        panel->deluxeRunning = running->gameObject();
        panel->deluxeTimer = days;
    } else {
        take.button->onClick.Add(panel, &MonthlyPassPanel::TakeMonthly);
        panel->monthlyTakeButton = take.button;
        panel->monthlyRunning = running->gameObject();
        panel->monthlyTimer = days;
    }
}

GameObject* PassPanel() {
    BuildScope scope;
    RectTransform* rt = Rect("MonthlyPass", nullptr, Fill());
    auto* panel = rt->gameObject()->AddComponent<MonthlyPassPanel>();
    // Cards are 620 wide and centred 340 to either side, which leaves a gap of 60 between them and
    // a total width of 1300.
    PassCard(panel, rt, -340, "MONTHLY PASS", 300, 100, false);
    PassCard(panel, rt, 340, "DELUXE PASS", 980, 400, true);
    return rt->gameObject();
}

// Builds one task row. Unlike a fund row it has no progress bar or counter, and its reward is the
// same for each task, so that is filled in here and not passed to the slot.
StartAchievementsPanelSlot* StarterRow(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("StarterSlot", parent, At({0.5f, 1}, {0, 0}, {1300, 74}), kRow, false);
    plate->gameObject()->AddComponent<ScaleToFitParent>()->margin = 10;
    auto* slot = plate->gameObject()->AddComponent<StartAchievementsPanelSlot>();
    Transform* t = plate->transform();
    slot->description = Label("Description", t, At({0, 0.5f}, {400, 0}, {760, 56}), "", 30, Palette::Text,
                              TextAnchor::MiddleLeft, FontStyle::Bold);
    ItemUI* reward = SmallItem(t, At({1, 0.5f}, {-420, 0}, {190, 56}));
    // One army shard, matching the "An army token for each" line in the panel's header.
    reward->Init(Item(ItemType::armyShards, 1), nullptr);
    ButtonParts claim =
        MakeButton("Claim", t, At({1, 0.5f}, {-110, 0}, {190, 56}), "CLAIM", Palette::CallToAction, 26);
    slot->claimButton = dynamic_cast<ZVButton*>(claim.button);
    // The claimed state is a second button in the same place, unlike the plain plate of a fund
    // row, because the slot's field holds a button. It starts hidden so that CLAIM shows first.
    ButtonParts claimed =
        MakeButton("Claimed", t, At({1, 0.5f}, {-110, 0}, {190, 56}), "CLAIMED", kRunning, 26);
    slot->claimedButton = claimed.button;
    claimed.button->gameObject()->SetActive(false);
    return slot;
}

GameObject* StarterPanel() {
    BuildScope scope;
    RectTransform* rt = Rect("StartAchievementsPanel", nullptr, Fill());
    auto* panel = rt->gameObject()->AddComponent<StartAchievementsPanel>();
    Image* head = Panel("Header", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 130}}, Palette::Panel);
    head->raycastTarget = false;
    Label("Title", head->transform(), At({0, 0.5f}, {330, 18}, {600, 56}), "STARTER TASKS", 44,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    Label("Pitch", head->transform(), At({0, 0.5f}, {330, -34}, {600, 36}),
          "An army token for each, for two days", 24, Palette::Dim);
    panel->timer = Label("Timer", head->transform(), At({1, 0.5f}, {-300, 0}, {560, 44}), "", 28,
                         Palette::Amber, TextAnchor::MiddleRight, FontStyle::Bold);
    // Same scheme as the fund's list: 150 is the header's 130 plus a gap of 20, applied to both
    // position and height.
    RectTransform* slots = Column(rt, {{0, 0}, {1, 1}, {0.5f, 1}, {0, -150}, {0, -150}}, 10);
    panel->slotFactory = StarterRow;
    panel->dailyAchievemntPanelProto = StarterRow(slots);
    // Hidden for the same reason as the fund's template: it is a child of the list and has no task
    // of its own.
    panel->dailyAchievemntPanelProto->gameObject()->SetActive(false);
    return rt->gameObject();
}

} // namespace

// Registers builders, not finished objects. The names are lookup keys and must match what callers
// load; note that the pass panel is "MonthlyPass", without the "Panel" ending of the other two.
void Register() {
    Resources::RegisterPrefab("Specials/CrystalFundToggle",
                              [] { return Tab("CRYSTAL FUND", "45,000 crystals"); });
    Resources::RegisterPrefab("Specials/CrystalFundPanel", FundPanel);
    Resources::RegisterPrefab("Specials/MonthlyPassToggle",
                              [] { return Tab("PASSES", "Crystals every day"); });
    Resources::RegisterPrefab("Specials/MonthlyPass", PassPanel);
    Resources::RegisterPrefab("Specials/StartAchievementsToggle",
                              [] { return Tab("STARTER TASKS", "First two days"); });
    Resources::RegisterPrefab("Specials/StartAchievementsPanel", StarterPanel);
}

} // namespace Grimward::SpecialContent
