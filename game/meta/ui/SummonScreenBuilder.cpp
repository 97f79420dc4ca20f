/*
 * Builds the shipments screen's object tree in code and stores the parts SummonScreen works with
 * in its public fields. Small helpers make the repeated pieces (dots, price views, slot panels,
 * buy buttons, overlays), and BuildSummonScreen places them and binds their taps to SummonScreen
 * handlers. The screen component and its crate room come first, because the helpers and bindings
 * write into that component. Slot panels, badges, the weapon card and the tutorial overlays start
 * hidden, and showing them is left to the screen. The finished screen is registered with the UI
 * and handed back inactive.
 */
#include "game/meta/ui/SummonScreenBuilder.h"
#include "game/content/PlaceholderSprites.h"
#include "game/app/GameState.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/ui/SummonScene.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/meta/ui/CrateRoom.h"
#include "game/ui/ItemUI.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <optional>

namespace Grimward {

namespace {

using namespace UIKit;


// Makes a badge that starts hidden; callers keep the returned object in one of the screen's
// notification fields so it can be switched on later.
GameObject* Dot(Transform* parent, const Place& p) {
    Image* dot = Icon(parent, p, Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    // The dot overlaps the corner of a button or tab, so it must not take the tap meant for what
    // lies under it.
    dot->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// A price view placed inside a button, right of its label.
ItemUI* PriceIn(Transform* button, const Price& price) {
    // The view is marked as a price before Init receives the price, so Init runs with the flag
    // already set.
    ItemUI* view = BuildItemView(button, "Price");
    view->isPrice = true;
    auto* rt = dynamic_cast<RectTransform*>(view->transform());
    // Anchored to the middle of the button's right edge and moved 90 units inwards, the view keeps
    // its place there if the button's width changes.
    rt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    rt->SetAnchoredPosition(Vector2(-90, 0));
    rt->SetLocalScale(Vector3(0.7f, 0.7f, 1));
    view->Init(price);
    return view;
}

// What a caller needs from a new slot panel: body is the parent for the slot's buttons and labels.
// Both fields currently refer to the same object, so a separate inner container could be added
// without touching the callers.
struct SlotPanel {
    RectTransform* rt;
    Transform* body;
};

// Creates a slot's title and description, files the panel in slotPanels under its slot number and
// hides it. The slot must be 0 to 8, as the array has nine entries and the index is not checked.
// Offsets are measured from the top left corner with y pointing up, so -150 lies below -60.
SlotPanel MakeSlotPanel(SummonScreen& screen, Transform* menu, int slot, const std::string& title,
                        const std::string& text, const Color& color) {
    RectTransform* rt = Rect("Slot" + std::to_string(slot), menu, Fill());
    Label("Title", rt, At({0, 1}, {240, -60}, {420, 56}), title, 40, color, TextAnchor::MiddleLeft,
          FontStyle::Bold);
    Text* description = Label("Text", rt, At({0, 1}, {240, -150}, {420, 110}), text, 26, Palette::Text,
                              TextAnchor::UpperLeft);
    // Wrapping keeps long descriptions inside the 420 unit width instead of running past the
    // plate.
    description->horizontalOverflow = HorizontalWrapMode::Wrap;
    screen.slotPanels[size_t(slot)] = rt->gameObject();
    rt->gameObject()->SetActive(false);
    return {rt, rt};
}

// The dot argument is an output: when it is given, a hidden badge is added to the button's corner
// and stored there. Pass null for a button without a badge, as OPEN 10 does.
Button* BuyButton(Transform* parent, const std::string& name, float y, const std::string& text,
                  Ref<GameObject>* dot) {
    ButtonParts b = MakeButton(name, parent, At({0, 1}, {240, y}, {420, 92}), text, Palette::CallToAction, 30);
    // The label moves to the left edge, 30 units in, because PriceIn puts the price view at the
    // right end of the same button.
    b.label->alignment = TextAnchor::MiddleLeft;
    if (auto* lrt = dynamic_cast<RectTransform*>(b.label->transform()))
        lrt->SetAnchoredPosition(Vector2(30, 0));
    if (dot) *dot = Dot(b.button->transform(), At({1, 1}, {-6, -6}, {24, 24}));
    return b.button;
}

// Builds a hidden full-size message with one button. The object is returned so the screen can show
// and hide it, while the button comes back through the reference parameter so the caller can bind
// its own handler.
GameObject* Overlay(Transform* parent, const std::string& name, const std::string& message,
                    const std::string& buttonText, Button*& button) {
    RectTransform* rt = Rect(name, parent, Fill());
    // Unlike the decorative images here, the shade's raycastTarget is not switched off, so it can
    // stop taps from reaching the interface behind the message.
    auto* shade = rt->gameObject()->AddComponent<Image>();
    shade->color = Color(0, 0, 0, 0.2f);
    Image* panel = Panel("Bubble", rt, At({0.5f, 0}, {0, 300}, {980, 230}), Palette::Panel);
    Text* label = Label("Text", panel->transform(), {{0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -20}},
                        message, 30, Palette::Text, TextAnchor::MiddleCenter);
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    button =
        MakeButton("Button", panel->transform(), At({0.5f, 0}, {0, 56}, {340, 76}), buttonText, Palette::CallToAction)
            .button;
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

} // namespace

SummonScreen* BuildSummonScreen(Transform* screens, UI& ui) {
    // The main interface, the weapon card and the tutorial overlays are separate children of this
    // root. Hiding MainUI while a crate opens therefore leaves the card and overlays free to
    // appear; moving them under MainUI would hide them with it.
    RectTransform* rt = Rect("SummonScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* screen = go->AddComponent<SummonScreen>();
    SummonScene* scene = BuildCrateRoom(*screen);
    screen->summonScene = scene;
    screen->room = scene->gameObject();
    // The price views need the prices even when the root has not built the manager (tests).
    std::optional<ShipmentsManager> fallback;
    // A manager is constructed here just when the game has none. It ends with this function, so
    // the prices reference must not be captured by a handler or stored.
    if (!GameState::Shipments) fallback.emplace();
    const ShipmentsManager& prices = GameState::Shipments ? *GameState::Shipments : *fallback;

    RectTransform* body = Rect("MainUI", rt, Fill());
    screen->mainUI = body->gameObject();

    // Top bar: title and the currencies crates are paid in.
    Image* top = Panel("TopBar", body, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "SHIPMENTS", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    // Listed left to right. With i = 0 the x offset is -150 - 750 = -900 from the right edge, and
    // with i = 3 it is -150. The step of 250 leaves 20 units between counters 230 wide. A fifth
    // currency needs both the loop bound and the 3 in the formula changed.
    const ItemType counters[] = {ItemType::crystals, ItemType::armyShards, ItemType::rareShards,
                                 ItemType::eliteShards};
    for (int i = 0; i < 4; ++i)
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(3 - i), 0}, {230, 72}), counters[i]);

    // The crate's panel slides in from the left; its pivot sits on the screen's corner.
    RectTransform* menu = Rect("Menu", body, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {520, 0}});
    // The width of 520 goes with SummonScreen::kMenuStartX: at x = -510 just 10 units of the menu
    // remain inside the left edge. Change the two together.
    screen->menu = menu;
    // The negative sizes are margins. The height is the menu's less 400, shifted up by 60, which
    // leaves 260 units free below for the ring tabs and 140 above, clear of the top bar that ends
    // at 16 + 96 = 112.
    Image* plate =
        Panel("Plate", menu, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 60}, {-40, -400}}, Palette::Panel);
    plate->raycastTarget = false;
    Transform* menuBody = plate->transform();

    // Slot numbers must match the SetRing handlers bound to the tabs further down: 1, 2, 4, 5 and
    // 8. The other entries of slotPanels stay empty here.
    SlotPanel army = MakeSlotPanel(*screen, menuBody, 1, "ARMY CRATE",
                                   "A random weapon of any rarity. Army tokens are spent before crystals.",
                                   Palette::Amber);
    Button* one = BuyButton(army.body, "OpenOne", -270, "OPEN 1", &screen->armyButtonNotification);
    one->onClick.Add(screen, &SummonScreen::AddOne);
    screen->armyChestPrice = PriceIn(one->transform(), prices.onePrice);
    // The army slot has one badge field, which belongs to OPEN 1, so this button passes null.
    Button* ten = BuyButton(army.body, "OpenTen", -380, "OPEN 10", nullptr);
    ten->onClick.Add(screen, &SummonScreen::AddTen);
    screen->tenChestPrice = PriceIn(ten->transform(), prices.tenPrice);

    SlotPanel rare = MakeSlotPanel(*screen, menuBody, 2, "RARE CRATE", "One weapon of Rare rarity.",
                                   Color(0.45f, 0.7f, 1, 1));
    Button* rareButton = BuyButton(rare.body, "OpenRare", -270, "OPEN", &screen->rareButtonNotification);
    rareButton->onClick.Add(screen, &SummonScreen::BuyRare);
    screen->rareChestPrice = PriceIn(rareButton->transform(), prices.rarePrice);

    SlotPanel epic =
        MakeSlotPanel(*screen, menuBody, 4, "ELITE CRATE", "One five-star weapon.", Color(0.8f, 0.5f, 1, 1));
    Button* epicButton = BuyButton(epic.body, "OpenEpic", -270, "OPEN", &screen->epicButtonNotification);
    epicButton->onClick.Add(screen, &SummonScreen::BuyEpic);
    screen->epicChestPrice = PriceIn(epicButton->transform(), prices.epicPrice);

    // This slot has text but no button, since its crates are obtained in the store; the returned
    // panel is therefore not kept.
    MakeSlotPanel(*screen, menuBody, 5, "SUPPLY CRATE",
                  "Crates taken in the store are opened here. Look for the free supply crate in the store "
                  "every 12 hours.",
                  Color(1, 0.7f, 0.35f, 1));

    SlotPanel free =
        MakeSlotPanel(*screen, menuBody, 8, "FREE CRATE", "One free weapon every 6 hours.", Palette::Accent);
    Button* freeButton = BuyButton(free.body, "OpenFree", -270, "OPEN FREE", &screen->freeButtonNotification);
    freeButton->onClick.Add(screen, &SummonScreen::AddRandom);
    // The free crate has no price view. The screen keeps the button and the countdown below it
    // instead, so it can switch between them as the free crate becomes available.
    screen->freeChestButton = freeButton;
    Text* timer = Label("Timer", free.body, At({0, 1}, {240, -370}, {420, 44}), "", 26, Palette::Dim,
                        TextAnchor::MiddleLeft);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    // The color tag opened at the end of the prefix is closed by sufix, so the two must be changed
    // together.
    timerUI->prefix = "NEXT FREE CRATE IN <color=white>";
    timerUI->sufix = "</color>";
    screen->timerUI = timerUI;

    // Ring toggles along the bottom, above the menu bar.
    RectTransform* ringBar = Rect("Ring", body, At({0.5f, 0}, {130, 190}, {1300, 110}));
    // The group allows one selected tab at a time, so choosing a crate turns the previous tab off
    // and its handler is told as well.
    auto* group = ringBar->gameObject()->AddComponent<ToggleGroup>();
    struct Entry {
        const char* label;
        void (SummonScreen::*handler)(bool);
        Ref<GameObject>* dot;
        Color color;
    };
    // Table order sets the position on the bar, not the slot number: SUPPLY is the fourth entry
    // but drives slot 5. The dot pointers address the screen's own fields, which the loop fills
    // in; SUPPLY has no badge and passes null.
    const Entry entries[] = {
        {"ARMY", &SummonScreen::SetRing1, &screen->armyNotification, Palette::Amber},
        {"RARE", &SummonScreen::SetRing2, &screen->rareNotification, Color(0.45f, 0.7f, 1, 1)},
        {"ELITE", &SummonScreen::SetRing4, &screen->epicNotification, Color(0.8f, 0.5f, 1, 1)},
        {"SUPPLY", &SummonScreen::SetRing5, nullptr, Color(1, 0.7f, 0.35f, 1)},
        {"FREE", &SummonScreen::SetRing8, &screen->freeNotification, Palette::Accent},
    };
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        // Tabs sit at x = 130, 390, 650, 910 and 1170, a step of 260 for a width of 240. This
        // fills the 1300 unit bar, so a sixth tab needs a wider bar.
        Image* tab = Panel(std::string("Ring_") + e.label, ringBar,
                           At({0, 0.5f}, {130 + 260 * float(i), 0}, {240, 96}), Palette::Panel);
        auto* toggle = tab->gameObject()->AddComponent<Toggle>();
        toggle->transition = Selectable::Transition::None;
        Image* check =
            Panel("On", tab->transform(), Fill(4), Color(e.color.r, e.color.g, e.color.b, 0.3f), false);
        check->raycastTarget = false;
        // The toggle shows this tinted panel while it is on. With the transition set to None, that
        // is the tab's whole selection effect.
        toggle->graphic = check;
        Label("Label", tab->transform(), Fill(), e.label, 28, e.color, TextAnchor::MiddleCenter,
              FontStyle::Bold);
        toggle->SetGroup(group);
        // Bound after the tab joins its group, so a value change caused by joining does not reach
        // the screen while it is half built.
        toggle->onValueChanged.Add(screen, e.handler);
        if (e.dot) *e.dot = Dot(tab->transform(), At({1, 1}, {-8, -8}, {24, 24}));
        // The first table entry becomes the default tab, so reordering the entries also changes
        // the default.
        if (i == 0) screen->defaultTrigger = toggle;
    }

    // The weapon card shown after each crate opens; a tap anywhere moves on.
    RectTransform* card = Rect("WeaponCard", rt, Fill());
    // A button receives taps through a graphic, so this fully transparent image gives the card a
    // touch area as large as the screen.
    auto* catcher = card->gameObject()->AddComponent<Image>();
    catcher->color = Color(0, 0, 0, 0);
    auto* cardButton = card->gameObject()->AddComponent<Button>();
    cardButton->transition = Selectable::Transition::None;
    cardButton->onClick.Add(screen, &SummonScreen::OnWeaponCardTap);
    Image* cardPanel = Panel("Panel", card, At({1, 0.5f}, {-360, 0}, {600, 360}), Palette::Panel);
    Label("Caption", cardPanel->transform(), At({0.5f, 1}, {0, -46}, {540, 44}), "NEW WEAPON", 28,
          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Name and info start empty; the screen keeps both labels to fill them in for each weapon it
    // presents.
    screen->weaponCardName = Label("Name", cardPanel->transform(), At({0.5f, 1}, {0, -110}, {560, 64}), "",
                                   44, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->weaponCardInfo = Label("Info", cardPanel->transform(), At({0.5f, 0.5f}, {0, -20}, {560, 100}), "",
                                   28, Palette::Text, TextAnchor::MiddleCenter);
    Label("Hint", cardPanel->transform(), At({0.5f, 0}, {0, 44}, {540, 40}), "TAP TO CONTINUE", 24,
          Palette::Accent, TextAnchor::MiddleCenter);
    screen->weaponCard = card->gameObject();
    card->gameObject()->SetActive(false);

    // Overlay sets this pointer, so the handler can be bound only after the call.
    Button* open = nullptr;
    screen->tutorialOpenUI =
        Overlay(rt, "TutorialOpen", "Your first shipment has arrived. Open the crate!", "OPEN", open);
    open->onClick.Add(screen, &SummonScreen::ShowAlreadyAddedWeapon);
    Button* close = nullptr;
    screen->tutorialCloseUI =
        Overlay(rt, "TutorialClose", "A new weapon for your arsenal.", "CONTINUE", close);
    close->onClick.Add(screen, &SummonScreen::OnTutorialCloseTap);

    ui.summonScreen = screen;
    // Switched off once everything is built and registered, so the screen stays hidden until it is
    // opened through the UI.
    go->SetActive(false);
    return screen;
}

} // namespace Grimward
