/*
 * Controls the shipments screen and builds its interface. Buy handlers ask the ShipmentsManager
 * for weapons, refresh the prices and pass the result to OpenChest, which hides the menu and
 * starts the scene. The scene reports weapons through OnWeaponShowed, and Next steps on until the
 * list is done and CloseChest ends the presentation. The stored settings choose between the buying
 * menu, the presentation of a weapon supplied with them and the tutorial. BuildSummonScreen
 * creates the widgets and connects them to the handlers, so the indexes of slotPanels, the SetRing
 * handlers and the ring slots must agree.
 */
#include "game/meta/ui/SummonScreen.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/foundation/EnumNames.h"
#include "game/app/GameState.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/ui/SummonScene.h"
#include "game/ui/ItemUI.h"
#include "game/ui/MainMenu.h"
#include "game/app/UI.h"
#include "game/ui/ZVTimerUI.h"
#include "game/content/PlaceholderSprites.h"
#include "game/meta/ui/CrateRoom.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

#include <cstdio>
#include <optional>

namespace Grimward {

namespace {

ShipmentsManager* Shipments() {
    return GameState::Shipments.get();
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

void SummonScreen::ShowSettings(std::shared_ptr<SummonScreenSetings> settings) {
    // Stored before the screen is shown, because Init picks its mode from m_settings.
    m_settings = std::move(settings);
    ShowThisScreen();
}

void SummonScreen::Show() {
    // A fresh object replaces the old settings, so the weapon of an earlier showing does not carry
    // over.
    ShowSettings(std::make_shared<SummonScreenSetings>());
}

void SummonScreen::Show(int lootboxID, std::shared_ptr<Weapon> weapon) {
    auto settings = std::make_shared<SummonScreenSetings>();
    settings->lootboxID = lootboxID;
    settings->weapon = std::move(weapon);
    ShowSettings(std::move(settings));
}

void SummonScreen::ShowTutorial(std::shared_ptr<Weapon> weapon) {
    auto settings = std::make_shared<SummonScreenSetings>();
    settings->showTutorial = true;
    settings->weapon = std::move(weapon);
    ShowSettings(std::move(settings));
}

SummonScreenSetings* SummonScreen::summonSettings() const {
    return dynamic_cast<SummonScreenSetings*>(m_settings.get());
}

bool SummonScreen::notify() const {
    return ShipmentWaiting();
}

bool SummonScreen::ShipmentWaiting() {
    return Shipments() && Shipments()->shipmentAvailable();
}

void SummonScreen::Init() {
    // The scene sits on this object, so the room is switched on before the scene is reset and its
    // routines start.
    SetShown(room, true);
    SetShown(weaponCard, false);
    m_chestOpen = false;
    if (timerUI && Shipments()) timerUI->Init(Shipments()->freeChestTimer);
    // Starts from slot 1. The SetRing5 call below turns the ring from there, while SetRing1 finds
    // its crate already in front.
    if (summonScene) summonScene->Init(1);
    InitNotifications();
    SummonScreenSetings* settings = summonSettings();
    // A stored weapon only has to be presented: the tutorial waits for a tap, otherwise the crate
    // opens at once. With no weapon the buying menu comes up.
    if (settings && settings->weapon) {
        SetShown(mainUI, false);
        SetShown(tutorialCloseUI, false);
        if (settings->showTutorial) {
            SetShown(tutorialOpenUI, true);
        } else {
            SetShown(tutorialOpenUI, false);
            SetRing5(true);
            // The opening routine waits for the turn started above, so the two calls can follow
            // each other directly.
            ShowAlreadyAddedWeapon();
        }
    } else {
        SetShown(mainUI, true);
        SetShown(tutorialOpenUI, false);
        SetShown(tutorialCloseUI, false);
        StartCoroutine(MenuSlideIn());
        if (defaultTrigger) defaultTrigger->SetIsOn(true);
        // Called directly as well, since a toggle that is already on may have no change to report.
        // A second call turns nothing, because ShowLootbox returns for the current slot.
        SetRing1(true);
    }
    if (freeChestButton)
        freeChestButton->gameObject()->SetActive(Shipments() && Shipments()->freeAvailable());
    InitPrices();
}

void SummonScreen::Dispose() {
    m_chestOpen = false;
    SetShown(weaponCard, false);
    SetShown(room, false);
}

Routine SummonScreen::MenuSlideIn() {
    if (!menu) co_return;
    // The panel may be destroyed while the routine waits, so a Ref is kept and tested each frame.
    Ref<RectTransform> panel = menu;
    panel->SetPosition(Vector3(kMenuStartX, 0, 0));
    for (float t = 0; t < 1; t += Time::deltaTime / kMenuSlideSeconds) {
        if (!panel) co_return;
        // The start point is the current position, so each frame removes the share t of what is
        // left. With steps of 0.1 the remaining distance goes 1, 0.9, 0.72, 0.504: quick in the
        // middle, soft at the end.
        panel->SetPosition(Vector3::Lerp(panel->position(), Vector3::zero, t));
        co_await Wait::Frame();
    }
}

// Sets the marks on the ring tabs; without a manager the test on s comes first and hides them.
void SummonScreen::InitNotifications() {
    ShipmentsManager* s = Shipments();
    SetShown(armyNotification, s && s->armyAvailable());
    SetShown(rareNotification, s && s->rareAvailable());
    SetShown(epicNotification, s && s->epicAvailable());
    SetShown(freeNotification, s && s->freeAvailable());
    InitButtonNotifications();
}

// These marks sit on the buy buttons and are kept apart from the tab marks, because SetRing hides
// the mark of the opened tab while the button inside keeps its own.
void SummonScreen::InitButtonNotifications() {
    ShipmentsManager* s = Shipments();
    SetShown(armyButtonNotification, s && s->armyAvailable());
    SetShown(rareButtonNotification, s && s->rareAvailable());
    SetShown(epicButtonNotification, s && s->epicAvailable());
    SetShown(freeButtonNotification, s && s->freeAvailable());
    SetShown(premiumButtonNotification, s && s->premiumTenAvailable());
}

// One button serves two prices: armyPrice while armyAvailable holds, otherwise onePrice. The mark
// follows the same value, so the two agree.
void SummonScreen::InitOneButton() {
    ShipmentsManager* s = Shipments();
    if (!s) return;
    const bool army = s->armyAvailable();
    if (armyChestPrice) armyChestPrice->Init(army ? s->armyPrice : s->onePrice);
    SetShown(armyButtonNotification, army);
}

void SummonScreen::InitPrices() {
    ShipmentsManager* s = Shipments();
    if (!s) return;
    InitOneButton();
    if (tenChestPrice) tenChestPrice->Init(s->tenPrice);
    if (rareChestPrice) rareChestPrice->Init(s->rarePrice);
    if (epicChestPrice) epicChestPrice->Init(s->epicPrice);
}

void SummonScreen::AddOne() {
    if (!Shipments()) return;
    auto weapon = Shipments()->AddOne();
    // Refreshed even when no weapon came back, since the price to show depends on what is
    // available after the call.
    InitPrices();
    if (weapon) OpenChest(std::move(weapon));
}

void SummonScreen::AddTen() {
    if (!Shipments()) return;
    auto weapons = Shipments()->AddTen();
    InitPrices();
    OpenChest(std::move(weapons));
}

void SummonScreen::BuyRare() {
    if (!Shipments()) return;
    auto weapon = Shipments()->BuyRare();
    InitPrices();
    OpenChest(std::move(weapon));
    // The purchase may have used up what made the mark show, so the marks are worked out again.
    InitButtonNotifications();
}

void SummonScreen::BuyEpic() {
    if (!Shipments()) return;
    auto weapon = Shipments()->BuyEpic();
    InitPrices();
    OpenChest(std::move(weapon));
    InitButtonNotifications();
}

void SummonScreen::AddRandom() {
    if (!Shipments()) return;
    auto weapon = Shipments()->GetFree();
    // Hidden without asking the manager again; Init decides at the next showing.
    if (freeChestButton) freeChestButton->gameObject()->SetActive(false);
    OpenChest(std::move(weapon));
}

// Reached from Init and from the tutorial's open button. The weapon comes from the settings, so
// nothing is bought here.
void SummonScreen::ShowAlreadyAddedWeapon() {
    SetShown(tutorialOpenUI, false);
    if (SummonScreenSetings* settings = summonSettings()) OpenChest(settings->weapon);
}

void SummonScreen::OpenChest(std::shared_ptr<Weapon> weapon) {
    // A null weapon means there is nothing to present, for instance when a purchase gives none;
    // the interface stays as it is.
    if (!weapon) return;
    OpenChest(std::vector<std::shared_ptr<Weapon>>{std::move(weapon)});
}

void SummonScreen::OpenChest(std::vector<std::shared_ptr<Weapon>> list) {
    if (list.empty() || !summonScene) return;
    SetShown(mainUI, false);
    if (UI::MainMenu) UI::MainMenu->Hide(false);
    m_chestOpen = true;
    // The list goes in before StartOpening, which sets the index to 0 and returns at once if the
    // list is empty.
    summonScene->weapons = std::move(list);
    summonScene->StartOpening();
}

void SummonScreen::SetRing(int slot, bool state) {
    // A tab being switched off can report too; only the one switched on selects a crate.
    if (!state) return;
    if (summonScene) summonScene->ShowLootbox(slot, false);
    // The panel index is the ring slot. Slots without a panel hold an empty reference, which
    // SetShown skips.
    for (size_t i = 0; i < slotPanels.size(); ++i) SetShown(slotPanels[i], int(i) == slot);
    // Marks are worked out afresh before the switch hides the one for the opened tab, so a tab
    // left earlier gets its mark back while its crate is still available.
    InitNotifications();
    switch (slot) {
    case 1:
        SetShown(armyNotification, false);
        break;
    case 2:
        SetShown(rareNotification, false);
        break;
    case 4:
    case 5:
        SetShown(epicNotification, false);
        break;
    case 8:
        SetShown(freeNotification, false);
        break;
    default:
        break;
    }
}

void SummonScreen::SetRing1(bool state) {
    SetRing(1, state);
}
void SummonScreen::SetRing2(bool state) {
    SetRing(2, state);
}
void SummonScreen::SetRing4(bool state) {
    SetRing(4, state);
}
void SummonScreen::SetRing5(bool state) {
    SetRing(5, state);
}
void SummonScreen::SetRing6(bool) {}
void SummonScreen::SetRing8(bool state) {
    SetRing(8, state);
}

// The scene calls this for the weapon now on display. Whichever view shows it, the player's answer
// leads to Next.
void SummonScreen::OnWeaponShowed(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) return;
    if (UI::WeaponInfo) {
        // The popup holds the callback, and the screen may be gone when it runs, hence the Ref in
        // place of a bare this.
        Ref<SummonScreen> self(this);
        UI::WeaponInfo->Show(weapon, [self] {
            if (self) self->Next();
        });
        return;
    }
    // Without the weapon information popup the screen shows its own card; a tap moves on.
    if (weaponCardName) weaponCardName->text = weapon->name;
    if (weaponCardInfo) {
        char power[32];
        std::snprintf(power, sizeof power, "%.0f", static_cast<double>(weapon->stats.power()));
        weaponCardInfo->text = std::string(EnumName(weapon->rarity)) + "  //  " +
                               std::string(EnumName(weapon->weaponType)) + "  //  " +
                               std::to_string(weapon->stars.level()) + "\u2605\nPOWER <color=white>" + power +
                               "</color>";
    }
    SetShown(weaponCard, true);
}

void SummonScreen::OnWeaponCardTap() {
    // Hidden first; the next card comes up when the scene reports the next weapon about a second
    // later.
    SetShown(weaponCard, false);
    Next();
}

void SummonScreen::Next() {
    // A false result from the scene means the list is finished; without a scene there is nothing
    // to step through, so both cases close.
    if (!summonScene || !summonScene->Next()) CloseChest();
}

void SummonScreen::CloseChest() {
    m_chestOpen = false;
    SummonScreenSetings* settings = summonSettings();
    // There are three endings: the buying mode returns to its menu with marks and prices
    // refreshed, a stored weapon leaves the screen through Back, and the tutorial waits for a tap
    // on its closing prompt.
    const bool weaponMode = settings && settings->weapon;
    if (!weaponMode) {
        SetShown(mainUI, true);
        if (UI::MainMenu) UI::MainMenu->Show();
        InitNotifications();
        InitPrices();
        if (summonScene) summonScene->CloseChest();
    } else if (!settings->showTutorial) {
        if (summonScene) summonScene->CloseChest();
        if (UI::MainMenu) UI::MainMenu->Show();
        Back();
    } else {
        SetShown(tutorialCloseUI, true);
        if (summonScene) summonScene->CloseChest();
    }
}

void SummonScreen::OnTutorialCloseTap() {
    SetShown(tutorialCloseUI, false);
    if (onTutorialClose) {
        // Run from a copy, so the function object outlives a handler that clears or replaces
        // onTutorialClose.
        auto action = onTutorialClose;
        action();
        return;
    }
    Home();
}

namespace {

using namespace UIKit;

GameObject* Dot(Transform* parent, const Place& p) {
    Image* dot = Icon(parent, p, Resources::Load<Sprite>(PlaceholderSprites::kCircle));
    dot->color = Color(1, 0.3f, 0.25f, 1);
    // Lets taps on the mark reach the button under it.
    dot->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// A price view placed inside a button, right of its label.
ItemUI* PriceIn(Transform* button, const Price& price) {
    ItemUI* view = BuildItemView(button, "Price");
    view->isPrice = true;
    auto* rt = dynamic_cast<RectTransform*>(view->transform());
    rt->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
    // Wide and low enough for "3,090/2,700" at a readable size, and no taller than the button.
    rt->SetAnchoredPosition(Vector2(-84, 0));
    rt->SetSizeDelta(Vector2(200, 128));
    // At 0.7 the 200 x 128 box covers 140 x 89.6, just inside the 92 high button.
    rt->SetLocalScale(Vector3(0.7f, 0.7f, 1));
    if (auto* icon = view->image ? dynamic_cast<RectTransform*>(view->image->transform()) : nullptr) {
        icon->SetAnchoredPosition(Vector2(0, -40));
        icon->SetSizeDelta(Vector2(68, 68));
    }
    if (auto* amount = view->amount ? dynamic_cast<RectTransform*>(view->amount->transform()) : nullptr)
        amount->SetSizeDelta(Vector2(192, 40));
    view->Init(price);
    return view;
}

// Both members are the same transform here; callers attach their buttons to body.
struct SlotPanel {
    RectTransform* rt;
    Transform* body;
};

SlotPanel MakeSlotPanel(SummonScreen& screen, Transform* menu, int slot, const std::string& title,
                        const std::string& text, const Color& color) {
    RectTransform* rt = Rect("Slot" + std::to_string(slot), menu, Fill());
    Label("Title", rt, At({0, 1}, {240, -60}, {420, 56}), title, 40, color, TextAnchor::MiddleLeft,
          FontStyle::Bold);
    Text* description = Label("Text", rt, At({0, 1}, {240, -150}, {420, 110}), text, 26, Palette::Text,
                              TextAnchor::UpperLeft);
    description->horizontalOverflow = HorizontalWrapMode::Wrap;
    // This entry lets SetRing find the panel, so slot must lie within slotPanels.
    screen.slotPanels[size_t(slot)] = rt->gameObject();
    rt->gameObject()->SetActive(false);
    return {rt, rt};
}

Button* BuyButton(Transform* parent, const std::string& name, float y, const std::string& text,
                  Ref<GameObject>* dot) {
    // The y offset counts down from the top edge. The army panel's buttons at -270 and -380 are
    // 110 apart and 92 high, leaving a gap of 18.
    ButtonParts b = MakeButton(name, parent, At({0, 1}, {240, y}, {420, 92}), text, Palette::CallToAction, 30);
    // The label keeps to the left because PriceIn uses the right end of the button.
    b.label->alignment = TextAnchor::MiddleLeft;
    if (auto* lrt = dynamic_cast<RectTransform*>(b.label->transform()))
        lrt->SetAnchoredPosition(Vector2(30, 0));
    // Fills the screen's field through the pointer; null means the button has no mark.
    if (dot) *dot = Dot(b.button->transform(), At({1, 1}, {-6, -6}, {24, 24}));
    return b.button;
}

// Builds a full-size prompt that starts hidden and hands its button back through the reference, so
// that the caller can attach the action.
GameObject* Overlay(Transform* parent, const std::string& name, const std::string& message,
                    const std::string& buttonText, Button*& button) {
    RectTransform* rt = Rect(name, parent, Fill());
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
    RectTransform* rt = Rect("SummonScreen", screens, Fill());
    GameObject* go = rt->gameObject();
    auto* screen = go->AddComponent<SummonScreen>();
    SummonScene* scene = BuildCrateRoom(*screen);
    screen->summonScene = scene;
    screen->room = scene->gameObject();
    // The price views need the prices even when the root has not built the manager (tests).
    std::optional<ShipmentsManager> fallback;
    // Only prices are read from the fallback, and it ends with this function. GameState::Shipments
    // stays empty, so the buy handlers return early in that case.
    if (!GameState::Shipments) fallback.emplace();
    const ShipmentsManager& prices = GameState::Shipments ? *GameState::Shipments : *fallback;

    // Parent of what is hidden during an opening. The weapon card and the tutorial prompts hang on
    // rt instead, so they can show while this is off.
    RectTransform* body = Rect("MainUI", rt, Fill());
    screen->mainUI = body->gameObject();

    // Top bar: title and the currencies crates are paid in.
    Image* top = Panel("TopBar", body, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-32, 96}}, Palette::Panel);
    top->raycastTarget = false;
    Label("Title", top->transform(), {{0, 0}, {0.4f, 1}, {0, 0.5f}, {32, 0}, {0, 0}}, "SHIPMENTS", 40,
          Palette::Accent, TextAnchor::MiddleLeft, FontStyle::Bold);
    const ItemType counters[] = {ItemType::crystals, ItemType::armyShards, ItemType::rareShards,
                                 ItemType::eliteShards};
    // Offsets count from the right edge: i = 0 gives -150 - 750 = -900 and i = 3 gives -150, so
    // the array reads left to right.
    for (int i = 0; i < 4; ++i)
        Counter(top->transform(), At({1, 0.5f}, {-150 - 250 * float(3 - i), 0}, {230, 72}), counters[i]);

    // The crate's panel slides in from the left; its pivot sits on the screen's corner.
    RectTransform* menu = Rect("Menu", body, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {520, 0}});
    screen->menu = menu;
    Image* plate =
        Panel("Plate", menu, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 60}, {-40, -400}}, Palette::Panel);
    plate->raycastTarget = false;
    Transform* menuBody = plate->transform();

    SlotPanel army = MakeSlotPanel(*screen, menuBody, 1, "ARMY CRATE",
                                   "A random weapon of any rarity. Army tokens are spent before crystals.",
                                   Palette::Amber);
    Button* one = BuyButton(army.body, "OpenOne", -270, "OPEN 1", &screen->armyButtonNotification);
    one->onClick.Add(screen, &SummonScreen::AddOne);
    screen->armyChestPrice = PriceIn(one->transform(), prices.onePrice);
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

    // There is no button here, so the returned panel is not needed: registering it under slot 5 is
    // enough for SetRing.
    MakeSlotPanel(*screen, menuBody, 5, "SUPPLY CRATE",
                  "Crates taken in the store are opened here. Look for the free supply crate in the store "
                  "every 12 hours.",
                  Color(1, 0.7f, 0.35f, 1));

    SlotPanel free =
        MakeSlotPanel(*screen, menuBody, 8, "FREE CRATE", "One free weapon every 6 hours.", Palette::Accent);
    Button* freeButton = BuyButton(free.body, "OpenFree", -270, "OPEN FREE", &screen->freeButtonNotification);
    freeButton->onClick.Add(screen, &SummonScreen::AddRandom);
    screen->freeChestButton = freeButton;
    Text* timer = Label("Timer", free.body, At({0, 1}, {240, -370}, {420, 44}), "", 26, Palette::Dim,
                        TextAnchor::MiddleLeft);
    auto* timerUI = timer->gameObject()->AddComponent<ZVTimerUI>();
    timerUI->text = timer;
    // The prefix opens the colour tag and sufix closes it, so only the time in between is white.
    timerUI->prefix = "NEXT FREE CRATE IN <color=white>";
    timerUI->sufix = "</color>";
    screen->timerUI = timerUI;

    // Ring toggles along the bottom, above the menu bar.
    RectTransform* ringBar = Rect("Ring", body, At({0.5f, 0}, {130, 190}, {1300, 110}));
    auto* group = ringBar->gameObject()->AddComponent<ToggleGroup>();
    // Describes one ring tab. The dot member points at the screen's own field, which the loop
    // fills; a tab without a mark has null.
    struct Entry {
        const char* label;
        void (SummonScreen::*handler)(bool);
        Ref<GameObject>* dot;
        Color color;
    };
    const Entry entries[] = {
        {"ARMY", &SummonScreen::SetRing1, &screen->armyNotification, Palette::Amber},
        {"RARE", &SummonScreen::SetRing2, &screen->rareNotification, Color(0.45f, 0.7f, 1, 1)},
        {"ELITE", &SummonScreen::SetRing4, &screen->epicNotification, Color(0.8f, 0.5f, 1, 1)},
        {"SUPPLY", &SummonScreen::SetRing5, nullptr, Color(1, 0.7f, 0.35f, 1)},
        {"FREE", &SummonScreen::SetRing8, &screen->freeNotification, Palette::Accent},
    };
    // The bound matches the five entries. x runs from 130 in steps of 260 to 1170 on a bar 1300
    // wide, which leaves 130 at both ends and 20 between tabs 240 wide.
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        Image* tab = Panel(std::string("Ring_") + e.label, ringBar,
                           At({0, 0.5f}, {130 + 260 * float(i), 0}, {240, 96}), Palette::Panel);
        auto* toggle = tab->gameObject()->AddComponent<Toggle>();
        toggle->transition = Selectable::Transition::None;
        Image* check =
            Panel("On", tab->transform(), Fill(4), Color(e.color.r, e.color.g, e.color.b, 0.3f), false);
        check->raycastTarget = false;
        toggle->graphic = check;
        Label("Label", tab->transform(), Fill(), e.label, 28, e.color, TextAnchor::MiddleCenter,
              FontStyle::Bold);
        toggle->SetGroup(group);
        toggle->onValueChanged.Add(screen, e.handler);
        if (e.dot) *e.dot = Dot(tab->transform(), At({1, 1}, {-8, -8}, {24, 24}));
        if (i == 0) screen->defaultTrigger = toggle;
    }

    // The weapon card shown after each crate opens; a tap anywhere moves on.
    RectTransform* card = Rect("WeaponCard", rt, Fill());
    auto* catcher = card->gameObject()->AddComponent<Image>();
    // Alpha 0 keeps the full-size image invisible while it still takes taps for the button.
    catcher->color = Color(0, 0, 0, 0);
    auto* cardButton = card->gameObject()->AddComponent<Button>();
    cardButton->transition = Selectable::Transition::None;
    cardButton->onClick.Add(screen, &SummonScreen::OnWeaponCardTap);
    Image* cardPanel = Panel("Panel", card, At({1, 0.5f}, {-360, 0}, {600, 360}), Palette::Panel);
    Label("Caption", cardPanel->transform(), At({0.5f, 1}, {0, -46}, {540, 44}), "NEW WEAPON", 28,
          Palette::Dim, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->weaponCardName = Label("Name", cardPanel->transform(), At({0.5f, 1}, {0, -110}, {560, 64}), "",
                                   44, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    screen->weaponCardInfo = Label("Info", cardPanel->transform(), At({0.5f, 0.5f}, {0, -20}, {560, 100}), "",
                                   28, Palette::Text, TextAnchor::MiddleCenter);
    Label("Hint", cardPanel->transform(), At({0.5f, 0}, {0, 44}, {540, 40}), "TAP TO CONTINUE", 24,
          Palette::Accent, TextAnchor::MiddleCenter);
    screen->weaponCard = card->gameObject();
    card->gameObject()->SetActive(false);

    Button* open = nullptr;
    screen->tutorialOpenUI =
        Overlay(rt, "TutorialOpen", "Your first shipment has arrived. Open the crate!", "OPEN", open);
    open->onClick.Add(screen, &SummonScreen::ShowAlreadyAddedWeapon);
    Button* close = nullptr;
    screen->tutorialCloseUI =
        Overlay(rt, "TutorialClose", "A new weapon for your arsenal.", "CONTINUE", close);
    close->onClick.Add(screen, &SummonScreen::OnTutorialCloseTap);

    ui.summonScreen = screen;
    // Built inactive; the Show calls bring it up.
    go->SetActive(false);
    return screen;
}

} // namespace Grimward
