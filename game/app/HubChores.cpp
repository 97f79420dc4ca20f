/*
 * Runs errands at the hub one at a time, such as claiming mail or levelling a weapon, as a list of
 * small steps that look at the screen, press at most one control and answer Again, Next or Done.
 * StartNext takes the first errand whose conditions hold, and Begin stores it in m_errand. Step
 * then has to be called frame after frame to move it along, at most one try per kPace and only
 * while the finger is idle. A step that stays on Again longer than kStepTimeout is reported
 * through onFailure and the errand is swapped for the way home. The errands end with BackToHub, so
 * the next one starts from a clear hub.
 */
#include "game/app/HubChores.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/PlayerFinger.h"
#include "game/app/PlayerSight.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ReceivedMail.h"
#include "game/meta/ui/AchievementPanel.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/meta/ui/MailPopup.h"
#include "game/meta/ui/MailToggle.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/RavenActivity.h"
#include "game/missions/activities/RavenSlot.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/missions/ui/RavenMainButton.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/missions/ui/RavenSlotUI.h"
#include "game/missions/ui/WikiScreen.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/Notification.h"

namespace Grimward {

namespace {

using Sight = PlayerSight;

// The idle bar is worth a visit once it is this full.
constexpr float kIdleWorthIt = 0.25f;
// A hub button or menu entry is looked at this long before it is left.
constexpr float kLookSeconds = 1.5f;

// A missing badge counts as no badge. The test is activeInHierarchy rather than activeSelf, so a
// dot under a hidden parent does not start an errand.
bool Badged(const Notification* badge) {
    return badge && badge->notification && badge->notification->activeInHierarchy();
}

// A control reads LOCKED while its lock plate shows.
bool Locked(const Component& control) {
    const Transform* t = control.transform();
    // Only direct children are looked at, so a plate nested deeper does not make the control read
    // as locked.
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        if (child->name == "Lock" && child->activeInHierarchy()) return true;
    }
    return false;
}

// What a player reads on a control: its label, else its object's name.
std::string WordsOn(const Component& control) {
    // The first direct child with a non-empty text that is itself switched on wins. With an empty
    // label followed by "TASKS", the result is "TASKS"; with no usable label it falls back to the
    // object's name, so the result can still be used in logs.
    const Transform* t = control.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (const Text* text = t->GetChild(i)->gameObject()->GetComponent<Text>();
            text && !text->text.empty() && text->gameObject()->activeSelf())
            return text->text;
    return control.gameObject()->name;
}

// Null until a profile is loaded, so callers have to test it.
ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}

// The words must equal the label on screen exactly, case included. Null when the menu does not
// exist yet or no entry carries those words; the entry is looked up afresh at each use instead of
// being kept.
MainMenuButton* MenuEntry(std::string_view words) {
    if (!UI::MainMenu) return nullptr;
    for (const auto& button : UI::MainMenu->buttons)
        if (button && button->label && button->label->text == words) return button.get();
    return nullptr;
}

// A lasting change on screen after a tap: another screen current, or something new on top.
struct Look {
    // Both pointers serve only for comparison and are not dereferenced here, so an object that has
    // gone since the look was taken does no harm.
    const ScreenBase* screen = nullptr;
    const GameObject* top = nullptr;
    static Look Now() {
        // The middle of the screen stands for what is on top: a popup that covers it changes the
        // look, while a counter ticking on the same object does not.
        const Vector2 middle(float(Screen::width) / 2, float(Screen::height) / 2);
        return {ScreenBase::currentScreen(), PlayerFinger::TopAt(middle)};
    }
    bool operator==(const Look&) const = default;
};

// The next level of the weapon can be paid now and its cap allows it.
bool LevelAffordable(const Weapon& weapon) {
    // The cap is tested before the cost, so a weapon at its cap never has its next cost asked for.
    // Without an inventory nothing is affordable.
    const ItemManager* inventory = Inventory();
    return inventory && !weapon.levelCapReached() && inventory->Contains(weapon.level.upgradeCost());
}

} // namespace

// The steps built below capture this, so the object must stay at its address while an errand is
// under way.
HubChores::HubChores(PlayerFinger& finger) : m_finger(finger) {}

// Without a listener the failure is dropped and the errand goes on as usual.
void HubChores::Fail(const std::string& what) {
    if (onFailure) onFailure(what);
}

// Replaces whatever errand was there, so callers go through StartNext, which checks first. The
// list must not be empty, because Step runs the current step before it compares the index with the
// size. Returning true lets each Start method end with this call.
bool HubChores::Begin(std::string name, std::vector<Action> steps) {
    m_errand = std::make_unique<Errand>();
    m_errand->name = std::move(name);
    m_errand->steps = std::move(steps);
    return true;
}

// Drops the errand without reporting a failure and without closing what it opened. It must not be
// called from inside a step, since the running closure belongs to the errand being destroyed.
void HubChores::Abort() {
    m_errand.reset();
}

// True while there is an errand to wait for. When the last step answers Next the call still
// returns true and the following one returns false; Done ends the errand and returns false at
// once.
bool HubChores::Step() {
    if (!m_errand) return false;
    Errand& e = *m_errand;
    // The step's clock also runs while the finger is busy or the pace holds the step back, so
    // kStepTimeout covers the whole wait and not just the tries. It is compared only after a try
    // that answered Again.
    e.stepTime += Time::unscaledDeltaTime;
    e.pace += Time::unscaledDeltaTime;
    if (m_finger.busy() || e.pace < kPace) return true;
    e.pace = 0;
    switch (e.steps[e.at]()) {
    case Status::Again:
        break;
    // The clock restarts for the next step, so a long errand is not timed as a whole.
    case Status::Next:
        e.stepTime = 0;
        // After this reset e refers to a destroyed errand, so the function has to return without
        // touching it again.
        if (++e.at >= e.steps.size()) m_errand.reset();
        return true;
    case Status::Done:
        m_errand.reset();
        return false;
    }
    if (e.stepTime > kStepTimeout) {
        // The step number is counted from one: index 2 of 5 steps reads "step 3 of 5". The
        // listener must leave m_errand in place, because e is still used below.
        Fail(e.name + ": step " + std::to_string(e.at + 1) + " of " + std::to_string(e.steps.size()) +
             " came to nothing");
        // The rest of the errand is given up; the player still makes its way home.
        const bool home = e.at + 1 == e.steps.size();
        // The last step is the walk home, so when that one times out there is nothing left to try.
        // This also stops the replacement list made below from being replaced again: it has one
        // step, at index 0, and 0 + 1 equals its size.
        if (home) {
            m_errand.reset();
            return false;
        }
        // Replacing the list here is possible because the step has already returned; doing it from
        // within a step would destroy the closure that is running.
        e.steps = {BackToHub()};
        e.at = 0;
        e.stepTime = 0;
    }
    return true;
}

// The control is searched for again on each try, so one that appears late or is rebuilt meanwhile
// is still found. Nothing found, a control still being brought into view and a refused press all
// answer Again, and if that lasts the timeout in Step reports it.
HubChores::Action HubChores::TapWhenShown(std::string what, std::function<Component*()> find) {
    return [this, what = std::move(what), find = std::move(find)] {
        Component* control = find();
        if (!control) return Status::Again;
        if (m_finger.Reveal(*control)) return Status::Again;
        return m_finger.Press(control, what) ? Status::Next : Status::Again;
    };
}

// Presses nothing; it keeps later steps from looking for controls on a screen or popup that has
// not come up yet.
HubChores::Action HubChores::WaitFor(std::function<bool()> done) {
    return [done = std::move(done)] { return done() ? Status::Next : Status::Again; };
}

// Takes one way out per try and looks again, so it can unwind a popup over a screen over another
// screen without knowing how they were opened. Only a clear hub answers Next; having pressed
// something is not enough.
HubChores::Action HubChores::BackToHub() {
    return [this] {
        if (Sight::HubClear()) return Status::Next;
        // Screens still switching: wait for the one coming in.
        if (ScreenBase::nextScreen() && ScreenBase::nextScreen() != ScreenBase::currentScreen())
            return Status::Again;
        // What lies on top goes first, because it would take a tap meant for the screen's own BACK
        // below it.
        if (Button* close = Sight::CloseOnTop()) {
            m_finger.Press(close, "the close of what is on top");
            return Status::Again;
        }
        // The idle income's panel is left only by taking the income.
        if (MainScreen* hub = UI::Main.get(); hub && Sight::Shown(hub->idlePopup.get())) {
            m_finger.Press(Sight::Labelled(hub->idlePopup.get(), "COLLECT"), "COLLECT");
            return Status::Again;
        }
        if (Button* back = Sight::BackOfScreen()) {
            m_finger.Press(back, "BACK");
            return Status::Again;
        }
        // The bottom menu is the last resort, for a screen with neither a close nor a BACK.
        if (MainMenuButton* hub = MenuEntry("HUB"); hub && Sight::Usable(hub)) {
            m_finger.Press(hub, "the menu's HUB");
            return Status::Again;
        }
        // Nothing to press at the moment, perhaps during an animation. Waiting is right here, and
        // Step's timeout ends a wait that leads nowhere.
        return Status::Again;
    };
}

// The order is the priority: the first method that begins an errand cuts the chain short. The tour
// comes first, so claims and upgrades wait until it finds no further entry to open. False means
// there is nothing to do at the hub now.
bool HubChores::StartNext() {
    if (m_errand) return true;
    return StartTour() || StartIdleIncome() || StartMail() || StartTasks() || StartSupplies() ||
           StartCodex() || StartCargo() || StartUpgrades();
}

// Opens one entry per call, the first that is new, unlocked and usable, and leaves the rest to
// later calls. Entries locked now are not marked, so they are picked up once their lock plate
// goes.
bool HubChores::StartTour() {
    MainScreen* hub = UI::Main.get();
    if (!hub || !hub->MainMenuUI) return false;
    // The bottom menu first, left to right, then the hub's own buttons.
    // Keyed by the words on them; a hub button whose words change (a counter) by its name.
    struct Entry {
        std::string key, words;
        Ref<Selectable> control;
    };
    std::vector<Entry> entries;
    if (UI::MainMenu)
        for (const auto& button : UI::MainMenu->buttons)
            if (button && button->label)
                entries.push_back({button->label->text, button->label->text, Ref<Selectable>(button.get())});
    // The buttons that lead on to the next mission or act are left out, so the tour does not press
    // them.
    for (Button* button : hub->MainMenuUI->GetComponentsInChildren<Button>())
        if (button != hub->NextMissionButton.get() && button != hub->NextActButton.get())
            entries.push_back({button->gameObject()->name, WordsOn(*button), Ref<Selectable>(button)});
    for (const auto& [key, words, control] : entries) {
        if (m_opened.count(key) || !control || Locked(*control)) continue;
        // The entry of the screen in front reads as opened.
        auto* entry = dynamic_cast<MainMenuButton*>(control.get());
        // It is skipped without being added to m_opened. From the hub, HUB is therefore recorded
        // later, by the step that leaves another bar screen through it.
        if (entry && entry->screen.get() == ScreenBase::currentScreen()) continue;
        if (!Sight::Usable(control.get())) continue;
        // The look and the timer are shared pointers because separate steps use them; captured by
        // value, each closure would have a copy of its own and the second step would not see what
        // the first one stored.
        auto before = std::make_shared<Look>(Look::Now());
        auto since = std::make_shared<float>(0);
        Ref<Selectable> target = control;
        std::vector<Action> steps;
        // The look is taken again right before the press, since the screen may have changed after
        // the errand was set up. A control that is gone by then ends the errand quietly with Done
        // instead of counting as a failure.
        steps.push_back([this, target, words, before] {
            *before = Look::Now();
            if (!target) return Status::Done;
            return m_finger.Press(target.get(), words) ? Status::Next : Status::Again;
        });
        steps.push_back([this, before, since, key] {
            // The entry counts as opened only when the screen has really changed. A tap without
            // effect stays here until the timeout reports it, and the key remains out of m_opened.
            if (Look::Now() == *before) return Status::Again;
            if (m_opened.insert(key).second) Debug::Log("Headless play: opened " + key);
            *since = 0;
            return Status::Next;
        });
        // A step runs at most once per kPace, so adding kPace per try never overstates the time:
        // at least kLookSeconds pass before the errand moves on.
        steps.push_back([since] {
            *since += kPace;
            return *since >= kLookSeconds ? Status::Next : Status::Again;
        });
        // A main screen of the bar is left through the bar, so its HUB is opened too.
        if (entry)
            steps.push_back([this] {
                if (Sight::HubSettled()) return Status::Next;
                MainMenuButton* hubEntry = MenuEntry("HUB");
                // When the bar cannot be used, the step gives way to BackToHub, which knows the
                // other ways out.
                if (!hubEntry || !Sight::Usable(hubEntry)) return Status::Next;
                if (!m_finger.Press(hubEntry, "HUB")) return Status::Again;
                if (m_opened.insert("HUB").second) Debug::Log("Headless play: opened HUB");
                return Status::Next;
            });
        steps.push_back(BackToHub());
        return Begin("opening " + words, std::move(steps));
    }
    return false;
}

// With a bar at 0.2 the income is left to grow; from 0.25 on it is collected. COLLECT is looked
// for inside the popup only, so another control with the same word cannot be taken for it.
bool HubChores::StartIdleIncome() {
    MainScreen* hub = UI::Main.get();
    if (!hub || !hub->idleProgress || hub->idleProgress->value() < kIdleWorthIt) return false;
    Ref<MainScreen> at = hub;
    return Begin("collecting the idle income",
                 {TapWhenShown("VIEW INCOME",
                               [at]() -> Component* { return Sight::Labelled(at.get(), "VIEW INCOME"); }),
                  TapWhenShown("COLLECT",
                               [at]() -> Component* {
                                   return at && at->idlePopup
                                              ? Sight::Labelled(at->idlePopup.get(), "COLLECT")
                                              : nullptr;
                               }),
                  BackToHub()});
}

// Needs both the dot and a usable button. The popup is fetched through the hub at each use and may
// be null, which the steps treat as not shown.
bool HubChores::StartMail() {
    MainScreen* hub = UI::Main.get();
    if (!hub || !Badged(hub->mailNotification.get()) || !Sight::Usable(hub->mailButton.get())) return false;
    Ref<MainScreen> at = hub;
    auto popup = [at]() -> MailPopup* { return at ? at->mailPopup.get() : nullptr; };
    return Begin("claiming the mail",
                 {TapWhenShown("MAIL", [at]() -> Component* { return at ? at->mailButton.get() : nullptr; }),
                  WaitFor([popup] { return Sight::Shown(popup()); }),
                  [this, popup] {
                      // One step empties the mailbox by being repeated: it claims the open letter
                      // if it can, otherwise opens the next one worth claiming, and answers Next
                      // when neither is left. A popup that has closed meanwhile also ends it.
                      MailPopup* mail = popup();
                      if (!Sight::Shown(mail)) return Status::Next;
                      if (Sight::Usable(mail->claimButton.get())) {
                          m_finger.Press(mail->claimButton.get(), "CLAIM");
                          // Each tap restarts the step's clock, so a full mailbox may take longer
                          // than kStepTimeout as long as taps keep happening. The other repeating
                          // steps below do the same.
                          if (m_errand) m_errand->stepTime = 0;
                          return Status::Again;
                      }
                      // The next letter with something still attached.
                      for (const auto& row : mail->messages)
                          if (row && row->message() && row->message()->mailMessage &&
                              row->message()->mailMessage->hasReward && !row->message()->claimed &&
                              row->toggle && !row->toggle->isOn()) {
                              // A row outside the visible part of the list has to be scrolled in
                              // first, as the press lands at its place on screen.
                              if (m_finger.Reveal(*row)) return Status::Again;
                              m_finger.Press(row->toggle.get(), "a letter");
                              if (m_errand) m_errand->stepTime = 0;
                              return Status::Again;
                          }
                      return Status::Next;
                  },
                  BackToHub()});
}

// Started by the dot on the hub's button, then worked through in one repeated step: rewards in the
// list shown come before a change of tab.
bool HubChores::StartTasks() {
    MainScreen* hub = UI::Main.get();
    if (!hub || !Badged(hub->tasksNotification.get()) || !Sight::Usable(hub->TasksButton.get())) return false;
    Ref<MainScreen> at = hub;
    auto screen = [] { return UI::Achievements.get(); };
    return Begin(
        "claiming the tasks",
        {TapWhenShown("TASKS", [at]() -> Component* { return at ? at->TasksButton.get() : nullptr; }),
         WaitFor([screen] { return screen() && screen()->isCurrent(); }),
         [this, screen] {
             AchievementsScreen* tasks = screen();
             if (!tasks || !tasks->isCurrent()) return Status::Next;
             // The rows are read anew on each try, so the same loop serves whichever tab is open.
             for (const auto& row : tasks->content)
                 if (row && Sight::Usable(row->claimButton.get())) {
                     if (m_finger.Reveal(*row->claimButton)) return Status::Again;
                     m_finger.Press(row->claimButton.get(), "a task's CLAIM");
                     if (m_errand) m_errand->stepTime = 0;
                     return Status::Again;
                 }
             // Then the next tab whose dot says something waits there.
             const std::pair<Toggle*, GameObject*> tabs[] = {
                 {tasks->dailiesToggle.get(), tasks->dailyNotification.get()},
                 {tasks->weekliesToggle.get(), tasks->weeklyNotification.get()},
                 {tasks->weaponToggle.get(), tasks->weaponNotification.get()},
                 {tasks->achievementsToggle.get(), tasks->achievementsNotification.get()}};
             // The tab already open is skipped even if its dot still shows, because its usable
             // claims were dealt with above. With dailies open and dots on dailies and weapon, the
             // weapon tab is pressed next.
             for (const auto& [tab, dot] : tabs)
                 if (tab && !tab->isOn() && Sight::Shown(dot) && Sight::Usable(tab)) {
                     m_finger.Press(tab, "a tasks tab");
                     if (m_errand) m_errand->stepTime = 0;
                     return Status::Again;
                 }
             return Status::Next;
         },
         BackToHub()});
}

// The conditions are checked from the hub, before the store is opened, so no trip is made while no
// gift waits.
bool HubChores::StartSupplies() {
    auto* store = dynamic_cast<StoreSimpleScreen*>(UI::Store.get());
    MainMenuButton* entry = MenuEntry("STORE");
    // The store's page of supplies shows its dot while the day's gift waits.
    if (!store || !store->supplies || !store->supplies->notify() || !entry || Locked(*entry) ||
        !Sight::Usable(entry))
        return false;
    Ref<StoreSimpleScreen> at = store;
    // Gives null until the supplies page is in front, which makes the tap step wait for the page.
    // A panel must show its own dot as well as a usable button, so that a panel without a waiting
    // gift is not pressed.
    auto gift = [at]() -> Component* {
        SuppliesScreen* page = at ? at->supplies.get() : nullptr;
        if (!page || !page->isCurrent()) return nullptr;
        for (FreeItemPanel* panel : page->GetComponentsInChildren<FreeItemPanel>())
            if (Sight::Shown(panel) && Sight::Shown(panel->notification.get()) &&
                Sight::Usable(panel->purchaseButton.get()))
                return panel->purchaseButton.get();
        return nullptr;
    };
    return Begin(
        "taking the day's supplies",
        {TapWhenShown("STORE", [] { return static_cast<Component*>(MenuEntry("STORE")); }),
         WaitFor([at] { return at && at->isCurrent(); }),
         TapWhenShown("SUPPLIES", [at]() -> Component* { return Sight::Labelled(at.get(), "SUPPLIES"); }),
         TapWhenShown("the daily gift", gift), BackToHub()});
}

// Starts only when at least one ship is not under way, then tends the ships one after another
// within a single repeated step.
bool HubChores::StartCargo() {
    MainScreen* hub = UI::Main.get();
    auto* cargo = dynamic_cast<RavenScreen*>(UI::Raven.get());
    RavenActivity* activity = GameState::Activities ? GameState::Activities->raven.get() : nullptr;
    if (!hub || !cargo || !activity || !hub->MainMenuUI) return false;
    Button* card = nullptr;
    for (RavenMainButton* summary : hub->MainMenuUI->GetComponentsInChildren<RavenMainButton>())
        card = summary->GetComponent<Button>();
    // The card's dot: a ship waits to be sent or unloaded.
    const bool due = std::any_of(activity->ravens.begin(), activity->ravens.end(), [](const auto& ship) {
        return ship && ship->status() != RavenSlotStatus::InProgress;
    });
    // Usable comes before Locked, which dereferences the card, because no card may have been
    // found.
    if (!due || !Sight::Usable(card) || Locked(*card)) return false;
    Ref<Button> open = card;
    Ref<RavenScreen> at = cargo;
    return Begin(
        "sending the cargo ships",
        {TapWhenShown("CARGO SHIPS", [open]() -> Component* { return open.get(); }),
         WaitFor([at] { return at && at->isCurrent(); }),
         [this, at] {
             RavenScreen* screen = at.get();
             if (!screen || !screen->isCurrent()) return Status::Next;
             // The popup is dealt with before the slots, since it covers them. SEND is tried
             // first, so a cargo is tapped only while SEND cannot be pressed.
             if (Sight::Shown(screen->missionPopup.get())) {
                 // Credits come back in a minute, weapon XP in an hour: the first ship free takes weapon
                 // XP while none carries it, the others credits.
                 if (Sight::Usable(screen->startButton.get()))
                     return m_finger.Press(screen->startButton.get(), "SEND"), Status::Again;
                 RavenActivity* ships = GameState::Activities ? GameState::Activities->raven.get() : nullptr;
                 const bool xpOnTheWay =
                     ships && std::any_of(ships->ravens.begin(), ships->ravens.end(), [](const auto& ship) {
                         return ship && ship->status() == RavenSlotStatus::InProgress &&
                                ship->item().itemType == ItemType::weaponXP;
                     });
                 // Item 1 is the weapon XP and item 0 the credits. With two free ships and none on
                 // the way, the first gets item 1; once it is in progress with weapon XP, the
                 // second gets item 0.
                 const int id = xpOnTheWay ? 0 : 1;
                 if (screen->items[std::size_t(id)])
                     m_finger.Press(screen->items[std::size_t(id)].get(), "a cargo");
                 return Status::Again;
             }
             for (std::size_t i = 0; i < screen->slots.size(); ++i) {
                 RavenSlotUI* slot = screen->slots[i].get();
                 const auto& ship = slot ? slot->raven() : nullptr;
                 // Ships under way are passed over; any other status is tapped, so a ship that has
                 // come back is handled as well as an idle one. The step ends when no slot is left
                 // to tap.
                 if (!ship || ship->status() == RavenSlotStatus::InProgress) continue;
                 m_finger.Press(slot, "a cargo ship");
                 if (m_errand) m_errand->stepTime = 0;
                 return Status::Again;
             }
             return Status::Next;
         },
         BackToHub()});
}

// The codex is reached through the world map, so the map button must be usable and unlocked even
// when a reward waits.
bool HubChores::StartCodex() {
    MainScreen* hub = UI::Main.get();
    auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.get());
    WikiScreen* codex = UI::Wiki.get();
    if (!hub || !map || !codex || !codex->notify() || !Sight::Usable(hub->mapButton.get()) ||
        Locked(*hub->mapButton))
        return false;
    Ref<GlobalMapScreen> atMap = map;
    Ref<WikiScreen> at = codex;
    // The site is recognised by the title shown on the map. Null while the map is not yet in
    // front, so the next step can keep asking without a separate wait.
    auto site = [atMap]() -> Component* {
        if (!atMap || !atMap->isCurrent()) return nullptr;
        for (const auto& button : atMap->sceneButtons)
            if (button && Sight::Shown(button.get()) && button->title && button->title->text == "CODEX")
                return button.get();
        return nullptr;
    };
    return Begin(
        "claiming the codex rewards",
        {TapWhenShown("WORLD MAP",
                      [] { return UI::Main ? static_cast<Component*>(UI::Main->mapButton.get()) : nullptr; }),
         [this, site] {
             Component* codexSite = site();
             if (!codexSite) return Status::Again;
             // The map is dragged rather than scrolled like a list; as long as the drag is needed
             // the press is put off to a later try.
             if (m_finger.DragIntoView(*codexSite)) return Status::Again;
             return m_finger.Press(codexSite, "CODEX") ? Status::Next : Status::Again;
         },
         WaitFor([at] { return at && at->isCurrent(); }),
         [this, at] {
             WikiScreen* page = at.get();
             if (!page || !page->isCurrent()) return Status::Next;
             // Claiming comes before turning the page, so the reward of the current species is not
             // left behind.
             if (Sight::Usable(page->claimButton.get())) {
                 m_finger.Press(page->claimButton.get(), "CLAIM");
                 if (m_errand) m_errand->stepTime = 0;
                 return Status::Again;
             }
             // The next species page, while a reward still waits further on.
             if (page->notify() && Sight::Usable(page->NextButton.get())) {
                 m_finger.Press(page->NextButton.get(), "the next species");
                 if (m_errand) m_errand->stepTime = 0;
                 return Status::Again;
             }
             return Status::Next;
         },
         BackToHub()});
}

// Spends on one weapon per errand: it opens that weapon's page through the armory and raises its
// level until the next one cannot be paid or the cap is reached. The weapon is chosen again for
// the next errand.
bool HubChores::StartUpgrades() {
    MainScreen* hub = UI::Main.get();
    if (!hub || !Sight::Usable(hub->armoryButton.get())) return false;
    // Of the carried weapons taken into rooms (all carried ones before any was), the one with the
    // lowest level whose next level can be paid.
    const bool anyUsed = std::any_of(m_carried.begin(), m_carried.end(),
                                     [this](const auto& w) { return w && m_uses.count(w.get()); });
    // With carried weapons at levels 3 (used), 1 (unused) and 5 (used), level 3 is chosen, or
    // level 5 if only that one can be paid. On equal levels the earlier one in m_carried stays,
    // because the comparison is strict.
    std::shared_ptr<Weapon> weapon;
    for (const auto& w : m_carried)
        if (w && (!anyUsed || m_uses.count(w.get())) && LevelAffordable(*w) &&
            (!weapon || w->level.level() < weapon->level.level()))
            weapon = w;
    if (!weapon) return false;
    Ref<MainScreen> at = hub;
    auto card = [weapon]() -> Component* {
        auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get());
        if (!armory || !armory->isCurrent() || !armory->allList) return nullptr;
        // The grid keeps objects only for the cards in view: a card in view is pressed on the view it
        // is drawn on; one further on is scrolled to from its cell.
        for (WeaponCard* c : armory->allList->shown())
            if (c->weapon() == weapon) {
                if (Sight::Shown(c) && c->button()) return c->button();
                // The card object may not sit where its cell is, so it is placed there before the
                // tap step asks the finger to reveal it. Later tries find it shown and return its
                // button instead.
                armory->allList->PutOnCell(*c);
                return c;
            }
        return nullptr;
    };
    // The page of a different weapon counts as no page, so the steps below cannot spend on the
    // wrong one.
    auto page = [weapon]() -> WeaponUpgradeScreen* {
        WeaponUpgradeScreen* p = UI::WeaponUpgrade.get();
        return p && p->isCurrent() && p->currentWeapon() == weapon ? p : nullptr;
    };
    return Begin(
        "levelling up " + weapon->name,
        {TapWhenShown("ARMORY", [at]() -> Component* { return at ? at->armoryButton.get() : nullptr; }),
         TapWhenShown("the weapon's card", card), WaitFor([page] { return page() != nullptr; }),
         [this, page] {
             WeaponUpgradeScreen* p = page();
             if (!p || !p->levelToggle) return Status::Next;
             // Pressed only while off, and the step moves on once the toggle reads on, not merely
             // after the press.
             if (p->levelToggle->isOn()) return Status::Next;
             m_finger.Press(p->levelToggle.get(), "LEVEL");
             return Status::Again;
         },
         [this, page, weapon] {
             WeaponUpgradeScreen* p = page();
             WeaponLevelManagerUI* tab = p ? p->weaponLevelManager.get() : nullptr;
             if (!tab) return Status::Next;
             // A level that costs metal asks first.
             if (tab->levelSpecialUpgradePopup && tab->levelSpecialUpgradePopup->activeInHierarchy()) {
                 if (Button* confirm = Sight::Labelled(tab->levelSpecialUpgradePopup.get(), "CONFIRM"))
                     m_finger.Press(confirm, "CONFIRM");
                 if (m_errand) m_errand->stepTime = 0;
                 return Status::Again;
             }
             // Checked again on each try, as every level changes both the funds and the cost. With
             // enough for two levels the button is pressed twice, then the errand goes home.
             if (!LevelAffordable(*weapon)) return Status::Next;
             Button* upgrade = tab->upgradeButton ? tab->upgradeButton->GetComponent<Button>() : nullptr;
             // The level can be paid but the button is not ready. The clock is not restarted here,
             // so a button that stays unusable ends in a reported timeout.
             if (!Sight::Usable(upgrade)) return Status::Again;
             m_finger.Press(upgrade, "UPGRADE LEVEL");
             if (m_errand) m_errand->stepTime = 0;
             return Status::Again;
         },
         BackToHub()});
}

} // namespace Grimward
