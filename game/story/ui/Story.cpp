/*
 * Scripts the campaign's story as a table of quests, each a list of steps that close over the
 * StoryEngine, and builds the tutorial objects those steps switch on. A step shows a scene,
 * dialog, popup or pointer, or changes the profile, and the quest moves on when Next() is called
 * by the step, by a callback it left behind, or by the engine once a condition holds. Steps find
 * their screens through the UI registry when they run, so a missing screen costs the lesson and
 * not the quest. Two named locks, on the loadout screen and the bottom bar, stay held across steps
 * and must be released by a later one. Attach hands over the quest table and the engine's hooks;
 * BuildStoryUI needs the tutorial overlay to exist already.
 */
#include "game/story/ui/Story.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/content/CinematicSets.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/Mail.h"
#include "game/meta/MailMessage.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/missions/ui/RavenScreen.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScenesManager.h"
#include "game/story/ui/StoryActionButton.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/ui/StoryTitlePopup.h"
#include "game/ui/BlinkingUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/ui/UIKit.h"
#include "game/ui/ZVButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace Grimward {

namespace {

using Steps = std::vector<Quest::Step>;

constexpr const char* kStartBubble = "Tap to start.";
// The two lock names are the keys under which TakeLock files an undo and ReleaseLock finds it
// again, so taking and releasing must use the same constant.
constexpr const char* kLoadoutLock = "loadout";
constexpr const char* kBottomBarLock = "bottomBar";

// A target a step needs, by its registry or tutorial name, and whether the game has it.
struct Target {
    // Goes only into the log message; nothing is looked up by it.
    const char* name;
    // Worked out by the caller before Need() runs, for all targets in the list at once, so an
    // expression here has to guard its own null pointers and cannot lean on an earlier target in
    // the list.
    bool present;
};

// Every target of a step that waits on other screens must be there; otherwise the step does none
// of its effects, logs the first missing one and the quest goes on at once.
bool Need(StoryEngine& e, std::initializer_list<Target> targets) {
    // Targets are tested in list order, so with two missing only the earlier one is named in the
    // log.
    for (const Target& t : targets)
        if (!t.present) {
            // The true asks the engine to move the quest on as well, which is why callers just
            // return after a false result. Steps that go on by themselves pass false to
            // MissingTarget; mixing the two would advance twice or not at all.
            e.MissingTarget(t.name, true);
            return false;
        }
    // Nothing has advanced the quest at this point: the caller now does its effects and has to
    // arrange the Next() itself.
    return true;
}

// Looked up anew on each call, because the steps are built once with the quest table and run much
// later, when the overlay may or may not be there.
Tutorial* Tut() {
    return UI::Tutorial.get();
}

// Null both when there are no activities and when there is no campaign among them, so callers need
// a single test.
MainDailyActivity* Campaign() {
    return GameState::Activities ? GameState::Activities->campaign.get() : nullptr;
}

// Null when no loadout screen is registered. Steps that dereference it directly do so after
// HasLoadoutPanel() has tested it.
CombatPlanningScreen* Planning() {
    return UI::CombatPlanning.get();
}

// May be null when the player has no such weapon, so a step that needs it lists it among its
// Need() targets.
std::shared_ptr<Weapon> Owned(ItemType type) {
    return WeaponManager::GetWeapon(type);
}

// Does nothing without a profile. The entry index is not checked here, so callers must pass a
// valid one; the story uses 0 and 1. The weapon has to be granted first, since Owned() supplies
// what is written into the entry.
void Equip(int entry, ItemType type) {
    if (!GameState::profile || !GameState::profile->equippedWeapons) return;
    // Written straight into the entry: the story decides which slot the weapon fills.
    GameState::profile->equippedWeapons->equippedWeapons[size_t(entry)] = Owned(type);
}

// Rooms count from 0, while the texts shown to the player count from 1. It compares the slot type
// and not a particular weapon, so another weapon of the same type satisfies a lesson too. An empty
// room or a missing screen gives false, which keeps a polled condition waiting.
bool RoomHolds(int room, WeaponTag slotType) {
    CombatPlanningScreen* planning = Planning();
    if (!planning) return false;
    auto weapon = planning->GetSlotWeapon(room);
    return weapon && weapon->slotType == slotType;
}

// Whether the loadout can be given a weapon of this slot type: from a run's room, the run fights with
// what it carries; elsewhere with what the player owns.
bool CanCarrySlotType(WeaponTag slotType) {
    // Starts with the player's weapons, asked for with an empty tag list, and replaces them below
    // if a run is in progress.
    std::vector<std::shared_ptr<Weapon>> weapons = WeaponManager::GetWeapons(std::span<const WeaponTag>());
    // The cast gives null when the current battle's activity is no Hive run, or when there is no
    // activity; the owned weapons then stand.
    auto* run = UI::CSRBattle ? dynamic_cast<TheHiveCombatScreen*>(UI::CSRBattle->combatActivity()) : nullptr;
    if (run && run->grid() && run->grid()->combatManager && run->grid()->combatManager->equippedWeapons)
        weapons = *run->grid()->combatManager->equippedWeapons;
    // Empty entries in the run's loadout are passed over, so a run carrying nothing of the type
    // gives false even if the player owns one at home.
    for (const auto& weapon : weapons)
        if (weapon && weapon->slotType == slotType) return true;
    return false;
}

// An ordinary dialog without a scene change; its end continues the quest.
void Dialog(StoryEngine& e, const std::string& name, const std::string& line, const std::string& reply) {
    // The engine call wants a scene along with the dialog, so the name of the scene already
    // showing is handed back to it.
    e.ShowSceneAndDialog(e.storyScenes && e.storyScenes->currentSceneName ? *e.storyScenes->currentSceneName
                                                                          : "",
                         name, line, reply);
}

// Every story mail carries crystals.
void SendMail(StoryEngine& /*e*/, const std::string& title, const std::string& text, int crystals, int days,
              bool special) {
    // Only adds the mail and does not move the quest, so a step that sends mail still has to call
    // Next() itself, once, after the last one.
    Mail::AddMail(
        std::make_shared<MailMessage>(title, text, days, Item(ItemType::crystals, crystals), special));
}

// Null when the registry has no such screen and also when it holds a screen of another type. The
// two lookups below work the same way.
SummonScreen* Summon() {
    return dynamic_cast<SummonScreen*>(UI::Summon.get());
}

RavenScreen* Raven() {
    return dynamic_cast<RavenScreen*>(UI::Raven.get());
}

GlobalMapScreen* Map() {
    return dynamic_cast<GlobalMapScreen*>(UI::Map.get());
}

// The bottom bar points at button n; the tap on it continues the quest.
void BarTutorial(StoryEngine& e, int button, const std::string& text) {
    // The index is tested against the bar before the button is read: button 6 needs a bar of at
    // least seven entries, and the entry itself must not be null. Any failure counts as one
    // missing target.
    MainMenu* menu = UI::MainMenu.get();
    const bool present =
        menu && button >= 0 && button < int(menu->buttons.size()) && menu->buttons[size_t(button)];
    if (!Need(e, {{"UI.MainMenu button", present}})) return;
    // The hub is brought up before the bar is asked to show its pointer.
    if (UI::Main) UI::Main->ShowUI();
    // The step ends here without Next(); the callback given to the menu calls it on the tap. Code
    // placed after BarTutorial() in a step therefore still runs before the player has tapped.
    menu->ShowTutorial(button, text, [&e] { e.Next(); });
}

// Locks the bar at once and leaves the undo with the engine, so a later step needs just the key to
// reverse it. Without a menu no lock is taken.
void LockBottomBar(StoryEngine& e) {
    if (!UI::MainMenu) return;
    UI::MainMenu->Lock(true);
    // The undo looks the menu up again instead of keeping a pointer, as it may run many steps
    // later.
    e.TakeLock(kBottomBarLock, [] {
        if (UI::MainMenu) UI::MainMenu->Lock(false);
    });
}

// A loadout panel's tap hides it and continues the quest.
void LoadoutPanel(StoryEngine& e, TutorialLoadoutPopup& panel, const std::string& text,
                  const std::string& action) {
    panel.Show(text, action); // clears the last tap handler
    Ref<TutorialLoadoutPopup> ref = &panel;
    // Set after Show(), which would otherwise wipe it. The panel is hidden before Next(), so that
    // a following step which shows the same panel again does not have it hidden under it.
    panel.onTap = [ref, &e] {
        if (ref) ref->gameObject()->SetActive(false);
        e.Next();
    };
}

// Accepts a reference that was never filled, so clean-up steps can call it whether or not the
// lesson before them was shown.
void HidePanel(const Ref<TutorialLoadoutPopup>& panel) {
    if (panel) panel->gameObject()->SetActive(false);
}

// Tolerates an absent object: a missing marker leaves the lesson without its highlight but does
// not stop it.
void SwitchOn(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The loadout screen's back and start buttons go dead, a tap on start says why, slot taps stop.
void LockLoadout(StoryEngine& e, const std::string& message, bool allSlots) {
    // With no loadout screen nothing is changed and no lock is taken.
    CombatPlanningScreen* planning = Planning();
    if (!planning) return;
    if (planning->backButton) planning->backButton->SetInteractable(false);
    if (planning->StartButton) {
        planning->StartButton->SetInteractable(false);
        // The start button is dead but still reports taps, and this handler answers them with the
        // reason. The message is copied into the handler because the string passed in is gone by
        // the time of the tap.
        planning->StartButton->onNonInteractibleClick.Add([message] {
            if (UI::ShortMessage) UI::ShortMessage->Show(message, ZVMessageType::Normal);
        });
    }
    // With allSlots false, room 0 stays open to taps and rooms 1 and 2 are closed, for lessons in
    // which the player picks the first room's weapon.
    if (allSlots) {
        planning->WeaponSlotsTapEnabled(false);
    } else {
        for (int room : {1, 2})
            if (auto* slot = planning->WeaponSlotFromRoomIndex(room)) slot->TapEnabled(false);
    }
    Ref<CombatPlanningScreen> ref = planning;
    // The undo puts back more than was changed above: it reopens all slots even if only two were
    // closed, and it makes room 0's card draggable again, which CA1L3Loadout switches off after
    // taking the lock. It holds a reference to the screen and does nothing once that is gone.
    e.TakeLock(kLoadoutLock, [ref] {
        if (!ref) return;
        if (ref->backButton) ref->backButton->SetInteractable(true);
        if (ref->StartButton) {
            ref->StartButton->SetInteractable(true);
            // Drops all handlers on the dead button's taps, not just the one added by the lock. A
            // handler added elsewhere to this event would be lost too.
            ref->StartButton->onNonInteractibleClick.RemoveAll();
        }
        ref->WeaponSlotsTapEnabled(true);
        ref->SetDraggableActive(0, true);
    });
}

// Called by the step that follows a lesson, before the start bubble appears, so that the real
// start button works again when the bubble points at it.
void UnlockLoadout(StoryEngine& e) {
    e.ReleaseLock(kLoadoutLock);
}

// "Tap to start." over the loadout screen: the tap starts the battle as the start button would.
void StartBubble(StoryEngine& e) {
    Tutorial* tut = Tut();
    CombatPlanningScreen* planning = Planning();
    // Reports with false because this function never moves the quest: its callers go on to the
    // next step whether or not the bubble could be shown.
    if (!tut || !tut->StartMainCampaign || !planning) {
        e.MissingTarget("Tutorial.StartMainCampaign", false);
        return;
    }
    Ref<CombatPlanningScreen> ref = planning;
    // The tap fires the start button's click event directly and does not call Next(), so the
    // caller advances the quest itself and the bubble stays up afterwards on its own.
    tut->StartMainCampaign->Show(kStartBubble, [ref] {
        if (ref && ref->StartButton) ref->StartButton->onClick.Invoke();
    });
    // The bubble is placed for the briefing's DEPLOY; here START sits under the last weapon card,
    // beside the set-bonus panel: it keeps clear of both.
    auto* start =
        planning->StartButton ? dynamic_cast<RectTransform*>(planning->StartButton->transform()) : nullptr;
    // Without a rectangle for the start button the bubble still shows, at the place it was built
    // with.
    if (start) {
        std::vector<Ref<RectTransform>> keepClear;
        for (CombatPlanningWeaponSlot* card : planning->GetComponentsInChildren<CombatPlanningWeaponSlot>())
            keepClear.emplace_back(dynamic_cast<RectTransform*>(card->transform()));
        // The bonus text's parent is passed instead of the text itself, so the whole panel around
        // it is kept clear.
        if (planning->bonusDamage)
            keepClear.emplace_back(
                dynamic_cast<RectTransform*>(planning->bonusDamage->transform()->parent()));
        tut->StartMainCampaign->PointAt(*start, std::move(keepClear));
    }
}

// Takes a pointer to a Tutorial member so that one test serves each of the panels. It also
// requires the loadout screen, which is why steps may dereference both Tut() and Planning() after
// it succeeds.
bool HasLoadoutPanel(Ref<TutorialLoadoutPopup> Tutorial::*field) {
    return Tut() && (Tut()->*field) && Planning();
}

// Steps shared by several quests.

Quest::Step Analytics(StoryEngine& e, int id, std::string text) {
    // This factory and the ones below return a step to be run later, so the strings are moved or
    // copied into it and must not be captured by reference. The engine is held by reference and
    // has to outlive the quests. Steps made of a single engine call have no Next() of their own
    // and rely on that call to move the quest on.
    return [&e, id, text = std::move(text)] { e.TrackTutorialStep(id, text); };
}

Quest::Step Scene(StoryEngine& e, std::string scene) {
    return [&e, scene = std::move(scene)] { e.ShowScene(scene); };
}

Quest::Step Timed(StoryEngine& e, std::string scene, float duration, float in, float out) {
    return [&e, scene = std::move(scene), duration, in, out] { e.ShowScene(scene, duration, in, out); };
}

Quest::Step SceneDialog(StoryEngine& e, std::string scene, std::string name, std::string line,
                        std::string reply) {
    // Everything but the engine is copied, since the parameters are gone when the step runs. The
    // overload with two replies differs only in the extra argument, so leaving one out silently
    // selects this version.
    return [=, &e] { e.ShowSceneAndDialog(scene, name, line, reply); };
}

Quest::Step SceneDialog(StoryEngine& e, std::string scene, std::string name, std::string line,
                        std::string reply1, std::string reply2) {
    return [=, &e] { e.ShowSceneAndDialog(scene, name, line, reply1, reply2); };
}

Quest::Step AddWeapon(StoryEngine& e, ItemType type) {
    return [&e, type] { e.AddWeapon({type}); };
}

Quest::Step End(StoryEngine& e, std::string message) {
    return [&e, message = std::move(message)] { e.EndCinematic(message); };
}

// The weapon summary of a weapon just granted; its close continues the quest.
Quest::Step WeaponSummary(StoryEngine& e, ItemType type) {
    // Belongs after the AddWeapon step for the same type: the weapon is looked up when this step
    // runs, and if it is not owned the step is skipped with a log entry.
    return [&e, type] {
        auto weapon = Owned(type);
        if (!Need(e,
                  {{"UI.WeaponInfo", UI::WeaponInfo != nullptr}, {"the granted weapon", weapon != nullptr}}))
            return;
        UI::WeaponInfo->Show(weapon, [&e] { e.Next(); });
    };
}

// Quests 0 to 6.

std::shared_ptr<Quest> Intro(StoryEngine& e) {
    // Order matters throughout this quest: a weapon is granted by one step before a later step
    // equips it or hands it to a screen, because those look it up when they run.
    Steps s;
    s.push_back(Analytics(e, 0, "#0 / Game_Start"));
    s.push_back(AddWeapon(e, ItemType::w_assault01));
    s.push_back([&e] { e.AddItem(Item(ItemType::yellowEnergy, 40)); });
    s.push_back([&e] {
        SendMail(e, "Welcome new players",
                 "Welcome to the world of a dark goverment conspiracy hiding the disgusting truth behind the "
                 "Veyral incident. We've prepared a gift for you!",
                 100, 1, true);
        SendMail(
            e, "Emergency",
            "To all military personnel, teleportation facility Beta is under attack! Request for immediate "
            "military rescue!",
            20, 1, false);
        // Entry 0 gets the rifle granted two steps earlier; the pistol goes into entry 1 later on.
        Equip(0, ItemType::w_assault01);
        e.Next();
    });
    s.push_back(Scene(e, "Intro/EmptyScene"));
    s.push_back([&e] {
        CSRBattleScreen* battle = UI::CSRBattle.get();
        auto rifle = Owned(ItemType::w_assault01);
        if (!Need(e, {{"UI.CSRBattle", battle != nullptr}, {"w_assault01", rifle != nullptr}})) return;
        // The battle gets its own weapon set with just the rifle in place 0 and one matching ammo
        // entry, so it does not depend on what is equipped in the profile.
        WeaponSet set;
        set.weaponSet[0] = rifle;
        set.ammo = std::vector<int>{160};
        // The battle goes back to the hub by itself (win screen suppressed); the hub continues.
        battle->Show(Story::CreateIntroLevel(), set, nullptr);
    });
    s.push_back(Analytics(e, 2, "#2 / Battle#1 Won"));
    s.push_back([&e] {
        // The intro battle is shown directly with its own level and not started through the
        // campaign, so campaign progress is moved by hand here. Without a campaign the story still
        // goes on.
        if (MainDailyActivity* campaign = Campaign()) {
            campaign->ForceIncrementProgress();
            campaign->ForceIncrementProgress();
        }
        e.Next();
    });
    s.push_back(Timed(e, "Intro/BarretDeath1", 5, 2, 0));
    s.push_back([&e] {
        if (!Need(e, {{"UI.StoryDialog", UI::StoryDialog != nullptr}})) return;
        // Both answers call the same Next(), so the choice changes nothing in what follows.
        UI::StoryDialog->ShowAction(
            "Sgt Barret",
            "... the darkness got inside me the moment I've touched the Gate. Which would "
            "be worse, Dadodur... to live as a monster, or to die as a human?",
            "SHOOT BARRET", "LEAVE", [&e] { e.Next(); }, [&e] { e.Next(); });
    });
    s.push_back(SceneDialog(e, "Intro/IntroEnd", "...",
                            "<color=yellow>[Barret is quiet. The infection is rapidly spreading through his "
                            "skin.]</color>",
                            "I will close the Gate. I will stop the invasion",
                            "Your death will not be in vain"));
    s.push_back([&e] {
        Dialog(e, "Dadodur Dedore",
               "Your death will not be in vain. I will close the Gate. I will stop the invasion.", "...");
    });
    s.push_back([&e] { e.Wait(2); });
    s.push_back([&e] {
        // The first-reward screen's own control continues the quest.
        if (!Need(e, {{"Tutorial.FirstRewardScreen", Tut() && Tut()->FirstRewardScreen}})) return;
        if (Tut()->FirstRewardIcon)
            Tut()->FirstRewardIcon->sprite = SpriteManager::GetSprite(ItemType::w_pistol01);
        // The icon is fetched by item type, as the pistol itself is granted in the next step. That
        // step waits for the screen's TAKE button, which hides the screen and calls Next().
        Tut()->FirstRewardScreen->SetActive(true);
    });
    s.push_back(AddWeapon(e, ItemType::w_pistol01));
    s.push_back([&e] {
        Equip(1, ItemType::w_pistol01);
        e.Next();
    });
    s.push_back([&e] {
        // The shipments screen in tutorial mode; its close goes back to the hub, which continues.
        auto pistol = Owned(ItemType::w_pistol01);
        if (!Need(e, {{"UI.Summon", Summon() != nullptr}, {"w_pistol01", pistol != nullptr}})) return;
        // The pistol is passed in so the screen can present it; it must have been granted by the
        // AddWeapon step before, or Need() skips this one.
        Summon()->ShowTutorial(pistol);
    });
    s.push_back(Analytics(e, 3, "#3 / Pistol Taken"));
    s.push_back(
        SceneDialog(e, "Intro/WideShot", "(radio) Col Randalf Jefferson",
                    "Barret, Dedore! God damn it, we are under attack! The blast doors will cut you out in 2 "
                    "minutes. Get into the Docking Bay, NOW!",
                    "I'm on my way", "Hold on"));
    s.push_back(SceneDialog(e, "Intro/CloseShot", "Dadodur Dedore", "I'm on my way", "...", "Hold on"));
    s.push_back([&e] {
        // The hive tutorial and the mission start are independent: a missing hive screen is logged
        // afterwards and does not keep the mission from starting.
        if (UI::TheHive) UI::TheHive->ShowBasicsTutorial();
        if (MainDailyActivity* campaign = Campaign()) campaign->StartMission();
        if (!UI::TheHive) e.MissingTarget("UI.TheHive", false);
        e.Next();
    });
    return std::make_shared<Quest>(QuestID::Intro, "Intro", std::move(s), true);
}

// A pointer set just above the control it names, its arrow on the control; kept on the screen.
void PlaceAbove(GameObject& pointer, Component& control) {
    // Both objects need a rectangle; otherwise the pointer stays where it was.
    auto* target = dynamic_cast<RectTransform*>(control.transform());
    auto* rt = dynamic_cast<RectTransform*>(pointer.transform());
    if (!target || !rt) return;
    // Corners 0 and 2 are opposite ones, which is enough for the centre and the size. The size
    // uses absolute differences, and the control's upper edge is taken with max, so neither
    // depends on which of the two corners is the higher.
    const auto c = target->GetWorldCorners();
    const auto own = rt->GetWorldCorners();
    const float width = std::abs(own[2].x - own[0].x), height = std::abs(own[2].y - own[0].y);
    // The arrow hangs under the plate by about half the plate's height.
    float x = (c[0].x + c[2].x) / 2;
    // The centre goes one full plate height above the control's top edge, so the plate's lower
    // edge is half a height above it and the arrow fits between. A plate 90 high over a card whose
    // top is at 500 is centred at 590 and begins at 545.
    float y = std::max(c[0].y, c[2].y) + height;
    // Keeps the whole plate on screen: 620 wide on a 1920 screen, the centre stays within 310 and
    // 1610. The inner max covers a screen narrower than the plate, where the upper bound would
    // fall below the lower one and std::clamp would be undefined; on a 500 wide screen both bounds
    // become 310.
    x = std::clamp(x, width / 2, std::max(width / 2, float(Screen::width) - width / 2));
    // Near the top edge the plate is held on screen and overlaps the control. At a height of 1080,
    // a 90 high plate is centred no higher than 1035.
    y = std::min(y, float(Screen::height) - height / 2);
    rt->SetPosition(Vector3(x, y, 0));
}

std::shared_ptr<Quest> CA1L3(StoryEngine& e) {
    Steps s;
    s.push_back(Analytics(e, 4, "#4.1 / Grid Complete"));
    s.push_back([&e] {
        // Step 1 of the quest. It leads to the rifle's page in the armory, and step 2 gives the
        // lesson on that page.
        auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get());
        auto rifle = Owned(ItemType::w_assault01);
        if (!Need(e, {{"UI.Armory", armory != nullptr},
                      {"Tutorial.OpenPrimaryButton", Tut() && Tut()->OpenPrimaryButton},
                      {"w_assault01", rifle != nullptr}}))
            return;
        // Levelled already (a run's end offers the armory before the hub): the lesson is done.
        if (rifle->level.level() > 1) {
            // Counted from this step: index 1 plus 2 is index 3, the first analytics step after
            // the lesson. Inserting a step in between means changing this number.
            e.Next(2); // past the weapon page too
            return;
        }
        armory->Show();
        Ref<ArmoryScreen> screen = armory;
        // The condition below may be tested long after this step has returned, so it captures
        // references to the screen and the pointer, and shares ownership of the rifle.
        Ref<GameObject> pointer = Tut()->OpenPrimaryButton;
        // However the rifle's page opens (its card, the pointer), the lesson goes on.
        e.NextCondition([screen, pointer, rifle] {
            WeaponUpgradeScreen* page = UI::WeaponUpgrade.get();
            // The page must be the current screen and show this very rifle; opening another
            // weapon's page does not end the step.
            const bool opened = page && page->isCurrent() && page->currentWeapon() == rifle;
            WeaponCard* card = !opened && screen && screen->isCurrent() && screen->allList
                                   ? screen->allList->CardOf(rifle.get())
                                   : nullptr;
            // While a change to another screen is under way the card may still be in place, so the
            // pointer is hidden early and does not hang over the transition.
            const bool switching = ScreenBase::nextScreen() && ScreenBase::nextScreen() != screen.get();
            const bool show = card && card->gameObject()->activeInHierarchy() && !switching;
            // Runs at each test of the condition, so the pointer follows the card when the list
            // scrolls or is laid out again.
            if (show) PlaceAbove(*pointer, *card);
            // SetActive is called only on a change. Once the page has opened, card is null and
            // show is false, so the test that ends the step also hides the pointer.
            if (pointer && pointer->activeSelf() != show) pointer->SetActive(show);
            return opened;
        });
    });
    s.push_back([&e] {
        auto rifle = Owned(ItemType::w_assault01);
        if (!Need(e, {{"UI.WeaponUpgrade", UI::WeaponUpgrade != nullptr}, {"w_assault01", rifle != nullptr}}))
            return;
        UI::WeaponUpgrade->ShowTutorial(rifle, 1);
        // Leaving the page (its BACK, the pointer at it, the hub button) ends the lesson.
        e.NextCondition([] { return !UI::WeaponUpgrade || !UI::WeaponUpgrade->isCurrent(); });
    });
    s.push_back(Analytics(e, 5, "#5 / Sniper Taken + AR Upgrade"));
    s.push_back(Analytics(e, 5, "#5.1 / AR Upgrade"));
    s.push_back([&e] {
        // Back to the hub, whose continuation goes on; without the weapon page, from whatever is current.
        if (UI::WeaponUpgrade && UI::WeaponUpgrade->isCurrent()) {
            // Each of the three ways out moves the quest once. Adding a Next() beside Home() would
            // advance it a second time when the hub continues.
            UI::WeaponUpgrade->Home();
            return;
        }
        ScreenBase* current = ScreenBase::currentScreen();
        // Already on the hub, or with no current screen, there is no return for the hub to react
        // to, so the step goes on by itself.
        if (current && current != UI::Main.get()) {
            current->Home();
            return;
        }
        e.Next();
    });
    s.push_back(Timed(e, "Act1/ElevatorIntro", 4, 0, 0));
    s.push_back(Scene(e, "Act1/ElevatorCCTV"));
    s.push_back([&e] {
        Dialog(e, "(radio) Raven One",
               "This is Raven One ........ tracking your position at freight eleva........ we are ........ "
               "something "
               "big is ......",
               "Raven One, this is Dedore. Say again. Over.");
    });
    s.push_back(SceneDialog(e, "Intro/WaitingForDedore", "Col Randalf Jefferson",
                            "DEDORE! DO YOU READ? We are leaving the base! Get your ass to the RAVEN! NOW!",
                            "...", "..."));
    s.push_back(Scene(e, "Act1/Elevator"));
    s.push_back([&e] {
        Dialog(e, "(radio) Raven One", "<color=yellow>[transmission unintelligible]</color>", "Oh great.");
    });
    s.push_back([&e] {
        SendMail(e, "SAVE YOUR SOULS", "The Other Place is now here! We are doomed!", 20, 1, false);
        if (UI::TheHive)
            UI::TheHive->ShowPerksTutorial();
        else
            e.MissingTarget("UI.TheHive", false);
        e.Next();
    });
    s.push_back(End(e, "So little time to get to the <color=lime>Hangar Bay</color>."));
    return std::make_shared<Quest>(QuestID::CampaignBattle, "CA1L3", std::move(s), true);
}

// Packs the usual loadout panel into a step. The panel is named by its member pointer and fetched
// when the step runs, because the tutorial objects need not exist when the quest table is built.
Quest::Step PanelStep(StoryEngine& e, Ref<TutorialLoadoutPopup> Tutorial::*field, const char* name,
                      std::string text, std::string action) {
    return [&e, field, name, text = std::move(text), action = std::move(action)] {
        if (!Need(e, {{name, HasLoadoutPanel(field)}})) return;
        LoadoutPanel(e, *(Tut()->*field), text, action);
    };
}

std::shared_ptr<Quest> CA1L1Loadout(StoryEngine& e) {
    Steps s;
    s.push_back(PanelStep(e, &Tutorial::CombatPlanningEnemy, "Tutorial.CombatPlanningEnemy",
                          "Each enemy has its own strengths and weaknesses.", "Tap to continue"));
    s.push_back(PanelStep(e, &Tutorial::CombatPlanningGear, "Tutorial.CombatPlanningGear",
                          "Choose a counter weapon against each enemy", "Tap to continue"));
    s.push_back([&e] {
        // The bubble does not advance the quest, so this Next() ends it right away while the
        // bubble remains on screen.
        StartBubble(e);
        e.Next();
    });
    return std::make_shared<Quest>("CA1L1_loadout", std::move(s), false);
}

std::shared_ptr<Quest> CA1L2Loadout(StoryEngine& e) {
    Steps s;
    s.push_back([&e] {
        if (CombatPlanningScreen* planning = Planning()) {
            // Sets up the wrong order on purpose: the rifle in room 0 and the pistol in room 1, so
            // that the drag asked for below has something to change. With the pistol already in
            // room 0 the condition would hold at once.
            planning->SetRoomWeapon(0, Owned(ItemType::w_assault01));
            planning->SetRoomWeapon(1, Owned(ItemType::w_pistol01));
        }
        e.Next();
    });
    s.push_back(PanelStep(e, &Tutorial::CombatPlanningEnemy, "Tutorial.CombatPlanningEnemy",
                          "<color=lime>Hellhounds</color> are dangerous at <color=cyan>close range</color>.",
                          "Tap to continue"));
    s.push_back([&e] {
        if (!Need(e, {{"Tutorial.CombatPlanningGear", HasLoadoutPanel(&Tutorial::CombatPlanningGear)}}))
            return;
        TutorialLoadoutPopup& gear = *Tut()->CombatPlanningGear;
        gear.Show("Counter them with <color=cyan>close-to-mid</color> range weapons such as "
                  "<color=lime>pistols</color>.",
                  "Drag the <color=yellow>pistol</color> into the first slot to counter hellhounds.");
        // The panel must let input through here, as the player has to drag a card on the screen
        // beneath it.
        gear.DoNotLockInput();
        LockLoadout(e, "Drag the pistol to the first slot", true);
        SwitchOn(Tut()->CombatPlanningSwapA, true);
        // Met as soon as any sidearm lies in room 0; it need not be the starting pistol.
        e.NextCondition([] { return RoomHolds(0, WeaponTag::Sidearm); });
    });
    s.push_back([&e] {
        // Clean-up comes first and tolerates whatever is missing, since this step also runs when
        // the lesson before it was skipped and took no lock.
        UnlockLoadout(e);
        if (Tut()) {
            SwitchOn(Tut()->CombatPlanningSwapA, false);
            HidePanel(Tut()->CombatPlanningGear);
        }
        StartBubble(e);
        e.Next();
    });
    return std::make_shared<Quest>("CA1L2_loadout", std::move(s), false);
}

std::shared_ptr<Quest> CA1L3Loadout(StoryEngine& e) {
    Steps s;
    s.push_back([&e] {
        if (!Need(e, {{"Tutorial.CombatPlanningEnemy", HasLoadoutPanel(&Tutorial::CombatPlanningEnemy)}}))
            return;
        TutorialLoadoutPopup& panel = *Tut()->CombatPlanningEnemy;
        LoadoutPanel(
            e, panel,
            "It's dangerous to come close to the <color=lime>Dead Soldiers</color>. Use <color=cyan>long "
            "range</color> weapons.",
            "Tap to continue");
        panel.SetPosition(-368);
    });
    s.push_back([&e] {
        if (!Need(e, {{"Tutorial.CombatPlanningGear", HasLoadoutPanel(&Tutorial::CombatPlanningGear)}}))
            return;
        TutorialLoadoutPopup& gear = *Tut()->CombatPlanningGear;
        gear.Show(
            "<color=cyan>Long range</color> enemies can be countered with a <color=lime>Sniper "
            "Rifle</color>.",
            "Drag the <color=yellow>Sniper Rifle</color> into the second slot to counter Dead Soldiers.");
        gear.DoNotLockInput();
        LockLoadout(e, "Drag your Sniper Rifle to Room 2 to counter Dead Soldiers", true);
        // The wanted rifle goes into room 1, so room 0's card is held in place meanwhile. This
        // comes after LockLoadout(), whose undo makes the card draggable again.
        Planning()->SetDraggableActive(0, false);
        SwitchOn(Tut()->CombatPlanningSwapB, true);
        // Index 1 is the room the texts call Room 2.
        e.NextCondition([] { return RoomHolds(1, WeaponTag::Special); });
    });
    s.push_back([&e] {
        UnlockLoadout(e);
        if (CombatPlanningScreen* planning = Planning()) planning->SetDraggableActive(0, true);
        if (Tut()) {
            SwitchOn(Tut()->CombatPlanningSwapB, false);
            HidePanel(Tut()->CombatPlanningGear);
        }
        StartBubble(e);
        e.Next();
    });
    return std::make_shared<Quest>("CA1L3_loadout", std::move(s), false);
}

std::shared_ptr<Quest> CA1L4Loadout(StoryEngine& e) {
    Steps s;
    s.push_back([&e] {
        if (!Need(e, {{"Tutorial.CombatPlanningEnemy", HasLoadoutPanel(&Tutorial::CombatPlanningEnemy)}}))
            return;
        CombatPlanningScreen* planning = Planning();
        // Fills all three rooms with starting weapons. The basic pistol in room 0 is the one the
        // player is then asked to replace, so the check at the end of the quest fails until a pick
        // is made.
        planning->SetRoomWeapon(0, Owned(ItemType::w_pistol01));
        planning->SetRoomWeapon(1, Owned(ItemType::w_sniper01));
        planning->SetRoomWeapon(2, Owned(ItemType::w_assault01));
        LoadoutPanel(e, *Tut()->CombatPlanningEnemy,
                     "Watch the <color=yellow>power</color> of the enemy on the level.", "Tap to continue");
        SwitchOn(Tut()->BlinkingPower, true);
    });
    s.push_back([&e] {
        CombatPlanningScreen* planning = Planning();
        if (!Need(e, {{"Tutorial.CombatPlanningGear", HasLoadoutPanel(&Tutorial::CombatPlanningGear)},
                      {"Tutorial.ChooseWeaponButton", Tut() && Tut()->ChooseWeaponButton}}))
            return;
        // The false leaves room 0 open to taps and closes the others, so the one choice the player
        // can open is the one the lesson is about.
        LockLoadout(e, "Set five-star pistol to the first slot", false);
        TutorialLoadoutPopup& gear = *Tut()->CombatPlanningGear;
        gear.Show("Pick the most <color=yellow>powerfull</color> weapon in a class.",
                  "Tap first slot and pick the <color=yellow>five-star pistol</color>");
        gear.DoNotLockInput();
        Ref<CombatPlanningScreen> ref = planning;
        // The pointer fires room 0's slot (opening its choice), then the quest goes on.
        Tut()->ChooseWeaponButton->Show("Tap this slot and select <color=lime>the five-star weapon</color>",
                                        [ref, &e] {
                                            // The screen is tested again at the time of the tap.
                                            // The choice is opened before Next(), so the following
                                            // step installs its selection callback with the choice
                                            // already on screen.
                                            if (auto* slot = ref ? ref->WeaponSlotFromRoomIndex(0) : nullptr)
                                                slot->OnTap();
                                            e.Next();
                                        });
    });
    s.push_back([&e] {
        if (Tut()) HidePanel(Tut()->CombatPlanningGear);
        // The step then waits for the screen to report a pick; there is no condition to poll. If
        // the screen is missing, the true passed below moves the quest on instead.
        if (CombatPlanningScreen* planning = Planning())
            planning->onWeaponSelected = [&e] { e.Next(); };
        else
            e.MissingTarget("UI.CombatPlanning", true);
    });
    s.push_back([&e] {
        // Released before the pick is judged, so that a retry takes a fresh lock with its own
        // undo.
        UnlockLoadout(e);
        CombatPlanningScreen* planning = Planning();
        // Removed at once, otherwise picks made after the lesson would keep pushing the quest
        // forward.
        if (planning) planning->onWeaponSelected = nullptr;
        auto first = planning ? planning->GetSlotWeapon(0) : nullptr;
        // The test is on the weapon's shards type, so the pick counts if it belongs to w_pistol02.
        // An empty room fails and leads to a retry.
        if (first && first->shardsType == ItemType::w_pistol02) {
            StartBubble(e);
            e.Next(1);
        } else {
            // From index 3 back to index 1, the step that shows the gear panel and the slot
            // pointer; the opening panel at index 0 is not repeated. The loop lasts until the
            // right pistol is picked, and its length depends on the number of steps in between.
            e.Next(-2);
        }
    });
    s.push_back(Analytics(e, 7, "#7 / Pistol Changed"));
    return std::make_shared<Quest>("CA1L4_loadout", std::move(s), false);
}

std::shared_ptr<Quest> CA1L4(StoryEngine& e) {
    Steps s;
    s.push_back(Analytics(e, 8, "#8.1 / Grid #2 Complete"));
    s.push_back([&e] {
        SendMail(e, "Help!",
                 "Teleportation facility Virav reporting, something went wrong. Something came through from "
                 "the other "
                 "side. We require immediate military support. Something fraggin' evil is coming out of the "
                 "Gateways!",
                 20, 1, false);
        e.Next();
    });
    s.push_back(Timed(e, "Act1/RunToShip", 4, 0, 0));
    s.push_back(Timed(e, "Act1/TakeOff", 4.3f, 0, 0.5f));
    s.push_back(Timed(e, "Act1/Landing1", 7.5f, 0.5f, 0));
    s.push_back(SceneDialog(
        e, "Act1/DropShipInteriorShot1", "Pvt Adam",
        "I KNEW it. All those \"outbreaks\" of late were no accident. It's the emissions from this "
        "goddamn thing. I bet the president himself authorized the research. And all the victims "
        "are counted out as \"collateral\".",
        "Mr. President thinks about the future of the country, Adam",
        "The next riot will blow him out of the Oval Office, that's for sure."));
    s.push_back(SceneDialog(
        e, "Act1/DropShipInteriorShot2", "Pvt Kowalski",
        "Will you stob bitching about the politics for just one minute? The entire Second Unit is "
        "gone and God knows how many civilians are buried in the facility.",
        "They ain't tellin' us shit about what happened", "Play with fire, you get burned"));
    s.push_back(SceneDialog(
        e, "Act1/DropShipInteriorSerg", "Sgt Scott",
        "We're coming in hot. Landing to <color=lime>Veyral Base</color> in 30 seconds.  Grab your "
        "gear, lads. Get ready for close-quarters combat.",
        "Here we go."));
    s.push_back(SceneDialog(e, "Act1/DropShipTakeThisShotgun", "Sgt Scott",
                            "That's the spirit, soldier. Take this baby to face those beasts head on.",
                            "Gosh, this piece looks aincient", "Come to daddy"));
    // Granted before the summary step, which looks the weapon up by type, and after the dialog in
    // which it is handed over.
    s.push_back(AddWeapon(e, ItemType::w_shotgun01));
    s.push_back(WeaponSummary(e, ItemType::w_shotgun01));
    s.push_back(Scene(e, "Act1/DropShipInteriorSerg"));
    s.push_back(End(e, "Tap to start the <color=lime>next act</color>."));
    return std::make_shared<Quest>(QuestID::FirstCampaignMission, "CA1L4", std::move(s), true);
}

// Quests 7 to 16.

std::shared_ptr<Quest> Act2Intro(StoryEngine& e) {
    Steps s;
    s.push_back(Analytics(e, 9, "#9 / Raven Talk + Act#1 Completed"));
    s.push_back(
        SceneDialog(e, "Act1/DropShipInteriorSerg", "Sgt Scott",
                    "Whoever they are, we're showing those bastards what the 82nd Airborne is capable of!",
                    "Let's rock!"));
    s.push_back(Timed(e, "Act2/Landing2", 5, 0, 0));
    s.push_back(Timed(e, "Act2/Landing3", 5, 0, 0.2f));
    s.push_back(Timed(e, "Act2/Deploying", 2, 2, 0));
    s.push_back([&e] {
        Dialog(e, "Sgt Scott",
               "Quarter and search by twos. Second team move inside. Dedore, take the upper level. Use your "
               "motion "
               "trackers.",
               "Roger");
    });
    s.push_back(
        SceneDialog(e, "Act2/Hangar", "...",
                    "<color=yellow>The place is quiet. The hangar floor is littered with the bodies of the "
                    "dead.</color>",
                    ""));
    s.push_back(SceneDialog(e, "Act1/SniperRifle", "...",
                            "<color=yellow>You see a sniper rifle next to one of the corpses.</color>",
                            "Look closer"));
    // The same pairing as for the shotgun: grant first, then the summary, whose close moves the
    // quest on.
    s.push_back(AddWeapon(e, ItemType::w_sniper01));
    s.push_back(WeaponSummary(e, ItemType::w_sniper01));
    s.push_back(
        SceneDialog(e, "Act2/DeployingCloseup", "Col Randalf Jefferson",
                    "Grills, get to the Tower Control. We need to establish a communication link with the "
                    "Command.",
                    "", ""));
    s.push_back([&e] {
        SendMail(e, "Orientation 4/10",
                 "UAC Veyral Labs\nMilitary research and training facility kx4-61\n\nResearch "
                 "fields:\nTeleportation "
                 "technologies\nGenetic research and cloning\nWeapon research and development",
                 20, 1, false);
        SendMail(
            e, "Welcome to Veyral",
            "This build of Veyral 2174 is an Early Access release. If you are playing this, we at Quillmoor "
            "thank "
            "you for your support.\n\nThis is a work in progress and does not reflect the quality of the "
            "final "
            "product. You are free to leave us any kind of valuable feedback for the sake of improving this "
            "product. ",
            200, 7, true);
        // One Next() for both mails, since SendMail() does not advance.
        e.Next();
    });
    s.push_back(End(e, "Tap to start the <color=lime>next mission</color>."));
    return std::make_shared<Quest>(QuestID::Act2Intro, "Act2intro", std::move(s), true);
}

std::shared_ptr<Quest> CA2L1LoadoutSecondTime(StoryEngine& e) {
    Steps s;
    s.push_back([&e] {
        if (!Need(e, {{"Tutorial.Level21Tutorial", HasLoadoutPanel(&Tutorial::Level21Tutorial)}})) return;
        LoadoutPanel(
            e, *Tut()->Level21Tutorial,
            "Use your <color=lime>sniper rifle</color> to counter <color=yellow>Dead Soldiers</color>, use "
            "the <color=lime>pistol</color> against the <color=yellow>Hounds</color>.",
            "");
        // The condition, not the panel's tap, goes on: the player's taps pass the panel to the cards.
        Tut()->Level21Tutorial->onTap = nullptr;
        Tut()->Level21Tutorial->DoNotLockInput();
        // A run's planning shows one room: the lesson asks only for the rooms on screen, leaves the
        // first room's card open to a pick, and never waits for a weapon that cannot be carried.
        LockLoadout(e, "Use your Sniper Rifle in Room #1 to counter Dead Soldiers", false);
        e.NextCondition([] {
            CombatPlanningScreen* planning = Planning();
            if (!planning) return true;
            static constexpr WeaponTag kWanted[] = {WeaponTag::Special, WeaponTag::Sidearm,
                                                    WeaponTag::Primary};
            // Turns the number of enemies on screen into a number of rooms within the table: 1
            // checks room 0 alone, 5 is cut to 3, and 0 leaves nothing to check, so the lesson
            // ends at once.
            const int shown = std::clamp(planning->enemiesCount, 0, int(std::size(kWanted)));
            // Each room wants the type at its own index: Special, then Sidearm, then Primary. A
            // room with the wrong weapon keeps the lesson waiting only if that type can be
            // carried. With one room shown and no Special at hand, the condition holds although
            // room 0 has something else.
            for (int room = 0; room < shown; ++room)
                if (!RoomHolds(room, kWanted[room]) && CanCarrySlotType(kWanted[room])) return false;
            return true;
        });
    });
    s.push_back([&e] {
        UnlockLoadout(e);
        if (Tut()) HidePanel(Tut()->Level21Tutorial);
        StartBubble(e);
        e.Next();
    });
    return std::make_shared<Quest>("CA2L1_loadout_secondTime", std::move(s), false);
}

std::shared_ptr<Quest> CA2L1(StoryEngine& e) {
    Steps s;
    s.push_back(Scene(e, "Act2/Briefing0"));
    // Paid out before the pointer to the shipments, so that the text about having enough crystals
    // is true when it appears.
    s.push_back([&e] { e.AddItem(Item(ItemType::crystals, 2700)); });
    s.push_back([&e] {
        BarTutorial(e, 6,
                    "You have collected enough <color=lime>crystals</color> to get new weapons in the "
                    "<color=yellow>Shipments</color>.");
    });
    s.push_back([&e] {
        // The shipments screen, its purchase pointer and the bar locked meanwhile.
        if (!Need(e, {{"UI.Summon", Summon() != nullptr},
                      {"Tutorial.ShipmentsPurchase", Tut() && Tut()->ShipmentsPurchase}}))
            return;
        Summon()->Show();
        LockBottomBar(e);
        // The step waits here: the pointer's tap hides it and calls Next(). The tap does not reach
        // the button underneath, so a later step has to make the purchase.
        Tut()->ShipmentsPurchase->SetActive(true);
    });
    s.push_back(Analytics(e, 11, "#11 / 10x Open Clicked"));
    s.push_back([&e] {
        // The bar is freed before the purchase starts, and also when the shipments screen is
        // missing, so the player is not left with a locked bar.
        e.ReleaseLock(kBottomBarLock);
        if (UI::MainMenu) UI::MainMenu->Lock(false);
        if (Summon())
            Summon()->AddTen();
        else
            e.MissingTarget("UI.Summon", false);
        e.Next();
    });
    return std::make_shared<Quest>("CA2L1", std::move(s), true);
}

std::shared_ptr<Quest> CA2L2(StoryEngine& e) {
    Steps s;
    s.push_back(Scene(e, "Act2/Briefing0"));
    s.push_back([&e] {
        if (!Need(e, {{"Tutorial.BasicPopup", Tut() && Tut()->BasicPopup}})) return;
        Tut()->BasicPopup->Show(
            "Collecting resources for the upgrades is the key to defeat the Hell's Horde. You can "
            "gather resources while offline.",
            [&e] { e.Next(); });
    });
    s.push_back([&e] { BarTutorial(e, 5, "Tap here to open cargo <color=lime>missions</color>"); });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Raven", Raven() != nullptr}, {"Tutorial.RavenOne", Tut() && Tut()->RavenOne}}))
            return;
        // From here on each pointer's tap only moves the quest, and the following step does what
        // the tap stood for: opening the mission popup, choosing the cargo, sending the ship.
        // Steps and pointers have to stay in this alternating order.
        Raven()->Show();
        Tut()->RavenOne->SetActive(true);
        LockBottomBar(e);
    });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Raven", Raven() != nullptr},
                      {"Tutorial.RavenItem", Tut() && Tut()->RavenItem},
                      {"LevelManager.raven", GameState::Activities && GameState::Activities->raven}}))
            return;
        // Carries out the tap on the ship that the previous pointer asked for, then points at the
        // cargo.
        Raven()->ShowMissionPopup(GameState::Activities->raven->ravens[0]);
        Tut()->RavenItem->SetActive(true);
    });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Raven", Raven() != nullptr}, {"Tutorial.RavenSend", Tut() && Tut()->RavenSend}}))
            return;
        // Chooses the first cargo in the player's place before the pointer to the send button
        // appears.
        Raven()->CargoSelected(0);
        Tut()->RavenSend->SetActive(true);
    });
    s.push_back(Analytics(e, 10, "#10.1 / Raven Sent"));
    s.push_back([&e] {
        if (Raven())
            Raven()->StartMission();
        else
            e.MissingTarget("UI.Raven (RavenScreen.StartMission)", false);
        e.ReleaseLock(kBottomBarLock);
        if (UI::MainMenu) UI::MainMenu->Lock(false);
        // Queues the quest by its name, which must match the one given to the quest built in
        // Tower().
        if (auto* manager = e.GetComponent<StoryManager>()) manager->QueueCinematic("Tower");
        // The bar must be unlocked before this, because its button has to take the tap that
        // continues the quest.
        BarTutorial(e, 2, "Back to the <color=lime>campaign</color>.");
    });
    s.push_back([&e] {
        if (UI::Main) UI::Main->Show();
        e.Next();
    });
    return std::make_shared<Quest>("CA2L2", std::move(s), true);
}

std::shared_ptr<Quest> Tower(StoryEngine& e) {
    Steps s;
    s.push_back(SceneDialog(
        e, "Act2/Briefing2Closeup", "Sgt Scott",
        "Dedore, the logs indicate they had their test equipment installed on top of that tower. "
        "Get as high as you can. Report any unusual activity. Given the mess, look for really dark "
        "and twisted shit.",
        "Let's see what's in there."));
    s.push_back([&e] { BarTutorial(e, 3, "Tap to open the area map."); });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Map", Map() != nullptr}})) return;
        // The step neither calls Next() nor leaves a callback, so going on is up to the map's
        // tutorial. The number is what sets this lesson apart from the one in CA2L4, which passes
        // 2.
        Map()->ShowTutorial(1);
    });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Tower", UI::Tower != nullptr},
                      {"Tutorial.ArgentTowerStart", Tut() && Tut()->ArgentTowerStart}}))
            return;
        UI::Tower->Show();
        // The pointer's tap moves the quest, and the next step starts the tower mission itself.
        Tut()->ArgentTowerStart->SetActive(true);
    });
    s.push_back([&e] {
        if (UI::Tower)
            UI::Tower->StartMission();
        else
            e.MissingTarget("UI.Tower", false);
        e.Next();
    });
    s.push_back(Analytics(e, 12, "#12 / Tower Prep Screen"));
    return std::make_shared<Quest>("Tower", std::move(s), true);
}

std::shared_ptr<Quest> CA2L4(StoryEngine& e) {
    Steps s;
    s.push_back(SceneDialog(
        e, "Act2/Briefing2Closeup", "Sgt Scott",
        "Looks like <color=lime>they</color> figured out a way to create a web of unstable portals "
        "throughout the base. This portals are called \"Vivadovis\" in the reports. I've got the "
        "cordinates for the entry point. Check them out.",
        "..."));
    s.push_back([&e] { BarTutorial(e, 3, "Tap to explore the <color=lime>Vivadovi</color>."); });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Map", Map() != nullptr}})) return;
        Map()->ShowTutorial(2);
    });
    s.push_back([&e] {
        if (!Need(e, {{"UI.Vivadovi", UI::Vivadovi != nullptr},
                      {"Tutorial.VivadoviStart", Tut() && Tut()->VivadoviStart}}))
            return;
        UI::Vivadovi->Show();
        // Works like the tower lesson: the tap only advances the quest, and the next step starts
        // the mission.
        Tut()->VivadoviStart->SetActive(true);
    });
    s.push_back([&e] {
        if (UI::Vivadovi)
            UI::Vivadovi->StartMission();
        else
            e.MissingTarget("UI.Vivadovi", false);
        e.Next();
    });
    s.push_back(Analytics(e, 13, "#13 / Vivadovi Prep Screen"));
    return std::make_shared<Quest>("CA2L4", std::move(s), true);
}

std::shared_ptr<Quest> Ladder(StoryEngine& e) {
    Steps s;
    s.push_back(Scene(e, "Act2/Briefing1"));
    s.push_back([&e] {
        Dialog(e, "Sgt Barret",
               "Listen, squad. Looks like our mission will take a while. Get the supplies, ammo and weapons "
               "from the "
               "Research Labs.",
               "Affirmative");
    });
    s.push_back(End(e, "Tap to start the <color=lime>next mission</color>."));
    return std::make_shared<Quest>(QuestID::LadderBattle, "Тутор на ладдер", std::move(s), true);
}

std::shared_ptr<Quest> MedBayTask(StoryEngine& e) {
    Steps s;
    s.push_back(Scene(e, "Act2/Briefing2Closeup"));
    s.push_back([&e] {
        Dialog(e, "Sgt Barret",
               "The scanners at the security desk indicate some kind of activity in the Med Bay. Dedore, "
               "Adam, Biehn! "
               "Find out what's happening there.",
               "...");
        // Comes after the dialog has been opened, since the caption is added to that same dialog
        // box. The player's reply, not the caption, continues the quest.
        if (UI::StoryDialog) UI::StoryDialog->ShowNewTaskCaption("Reach the Med Bay");
    });
    s.push_back([&e] { e.EndCinematic(); });
    return std::make_shared<Quest>(QuestID::NewTaskAvailable, "Выход в свободное плавание, квест на Med Bay",
                                   std::move(s), true);
}

std::shared_ptr<Quest> MedBay(StoryEngine& e) {
    Steps s;
    s.push_back(Scene(e, "Act2/Briefing1"));
    s.push_back([&e] {
        Dialog(e, "Sgt Barret",
               "Adam, Kowalski, secure the power core. Dedore, Nomad Machine on level 1 is awake and ready "
               "to fold. Do "
               "your best terminate it.",
               "Got it");
    });
    return std::make_shared<Quest>(QuestID::MedBay, "Reach the Med Bay", std::move(s), true);
}

std::shared_ptr<Quest> Act3Intro(StoryEngine& e) {
    Steps s;
    s.push_back(Scene(e, "Act3/Act3Intro"));
    s.push_back([&e] { Dialog(e, "Sgt Scott", "Area clear. Well done, Dedore.", "Another day at work"); });
    s.push_back([&e] { e.EndCinematic(); });
    return std::make_shared<Quest>(QuestID::Act3Intro, "Act3intro", std::move(s), true);
}

} // namespace

namespace Story {

// Builds a fresh level on each call. The hero cannot die and ammo does not run out, so the first
// fight cannot be lost for lack of either.
std::shared_ptr<Level> CreateIntroLevel() {
    auto level =
        std::make_shared<Level>("CA1L1", 0.0f, 1.1f, RoomSpeciesList{SpeciesRoom{SpeciesDB::Zombie}});
    level->requiredDPS = 20;
    level->requiredPlayerDamage = 0.1f;
    level->name = "Campaign // Act 1 Level 1";
    level->invincibleHero = true;
    level->infiniteAmmo = true;
    // The Intro quest depends on this: its battle step leaves no callback and counts on the return
    // to the hub to continue the story.
    level->suppressWinScreen = true;
    level->customLevel = "Level1combatTutor";
    return level;
}

// The order follows the two numbered groups of builders above, from Intro at 0 to Act3Intro at 16.
// Nothing is shown while the table is built; the steps only keep a reference to the engine, which
// must outlive the quests.
std::vector<std::shared_ptr<Quest>> CreateCinematics(StoryEngine& engine) {
    return {
        Intro(engine),        CA1L3(engine),        CA1L1Loadout(engine),
        CA1L2Loadout(engine), CA1L3Loadout(engine), CA1L4Loadout(engine),
        CA1L4(engine),        Act2Intro(engine),    CA2L1LoadoutSecondTime(engine),
        CA2L1(engine),        CA2L2(engine),        Tower(engine),
        CA2L4(engine),        Ladder(engine),       MedBayTask(engine),
        MedBay(engine),       Act3Intro(engine),
    };
}

void Attach(StoryManager& manager, StoryEngine& engine) {
    // Hands over the function and not its result, so the manager decides when the quests are
    // built.
    manager.questTable = CreateCinematics;
    // The hook asks the registry at each use, so it can be set before the dialog box has been
    // built; until then it gives null.
    engine.dialogBox = []() -> StoryDialog* { return UI::StoryDialog.get(); };
    // Does nothing without a hub screen. The message is optional: without one the hub appears with
    // no tutorial text.
    engine.showHub = [](const std::optional<std::string>& tutorMessage) {
        if (!UI::Main) return;
        UI::Main->ShowUI();
        if (tutorMessage) UI::Main->ShowTutor(*tutorMessage);
    };
}

} // namespace Story

namespace {

using namespace UIKit;

// A pointer of the guided tutorial: a text plate with an arrow. By default its tap hides it and the
// quest goes on (the next step acts, never the real button under it); with `press` its tap does what
// the control it names does, and the quest's own condition goes on.
GameObject* Pointer(Transform* parent, const char* name, const Place& place, const std::string& text,
                    StoryEngine& engine, bool pointsUp = false, std::function<void()> press = nullptr) {
    RectTransform* rt = Rect(name, parent, place);
    // Solid: over a lesson's shade the screen under the plate must not show through its text.
    Panel("Plate", rt, Fill(), Color(0.1f, 0.3f, 0.35f, 1));
    Fit(Label("Text", rt, Fill(12), text, 28, Palette::Text, TextAnchor::MiddleCenter, FontStyle::Bold), 20,
        true);
    Label("Arrow", rt, pointsUp ? At({0.5f, 1}, {0, 34}, {80, 60}) : At({0.5f, 0}, {0, -34}, {80, 60}),
          pointsUp ? "^" : "v", 48, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The button sits on the pointer's root, so the plate, the text and the arrow act as one tap
    // target.
    auto* button = rt->gameObject()->AddComponent<Button>();
    GameObject* go = rt->gameObject();
    StoryEngine* e = &engine;
    button->onClick.Add([go, e, press] {
        // Hidden before anything else happens, because the action may switch this same pointer on
        // again. The rifle lesson does so: if the press did not open the page, its polled
        // condition shows the pointer once more.
        go->SetActive(false);
        if (press)
            press();
        else
            e->Next();
    });
    rt->gameObject()->AddComponent<BlinkingUI>();
    // Built hidden; a quest step switches it on when its turn comes.
    go->SetActive(false);
    return go;
}

// A hint over the weapon page: it goes with the page, however the player leaves it.
class WeaponPageHint : public Behaviour {
protected:
    void Update() override {
        WeaponUpgradeScreen* page = UI::WeaponUpgrade.get();
        // It only ever hides the hint, so whoever wants to see it again has to switch it on with
        // the page open.
        if (!page || !page->gameObject()->activeInHierarchy()) gameObject()->SetActive(false);
    }
};

// A marker the loadout tutorials switch on: no control of its own, the quest's condition goes on.
GameObject* Marker(Transform* parent, const char* name, const Place& place, const std::string& text) {
    RectTransform* rt = Rect(name, parent, place);
    auto* plate = Panel("Plate", rt, Fill(), Color(0.3f, 0.25f, 0.05f, 0.6f));
    // The marker lies over cards the player must drag, so neither the plate nor the label may
    // catch input, or the drag would never reach the card.
    plate->raycastTarget = false;
    Text* label =
        Label("Text", rt, Fill(8), text, 26, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    label->raycastTarget = false;
    rt->gameObject()->AddComponent<BlinkingUI>();
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

TutorialPopup* Bubble(Transform* parent, const char* name, const Place& place) {
    // The root fills the whole overlay and carries the input catcher, while the visible plate is a
    // child at the given place. Moving the bubble means moving the plate, not the root.
    RectTransform* rt = Rect(name, parent, Fill());
    auto* popup = rt->gameObject()->AddComponent<TutorialPopup>();
    popup->rt = rt->gameObject()->AddComponent<RaycastTarget>();
    RectTransform* plate = Rect("Bubble", rt, place);
    Panel("Plate", plate, Fill(), Palette::PanelLight);
    // The text takes the upper 65 percent of the plate and leaves the rest to the button.
    popup->label = Label("Text", plate, {{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, "", 28,
                         Palette::Text, TextAnchor::MiddleCenter);
    popup->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    ButtonParts ok = MakeButton("Ok", plate, At({0.5f, 0}, {0, 44}, {260, 60}), "OK", Palette::Amber, 28);
    ok.label->color = Palette::Ink;
    popup->button = ok.button;
    rt->gameObject()->SetActive(false);
    return popup;
}

// Builds the panel; the function of the same name that takes the engine shows it. As in Bubble(),
// the root covers the overlay and the plate is a child.
TutorialLoadoutPopup* LoadoutPanel(Transform* parent, const char* name, const Place& place) {
    RectTransform* rt = Rect(name, parent, Fill());
    auto* popup = rt->gameObject()->AddComponent<TutorialLoadoutPopup>();
    popup->rt = rt->gameObject()->AddComponent<RaycastTarget>();
    // A tap anywhere while the panel locks input, or on the panel itself, continues.
    rt->gameObject()->AddComponent<Button>()->onClick.Add(popup, &TutorialLoadoutPopup::OnTap);
    RectTransform* panel = Rect("Panel", rt, place);
    Panel("Plate", panel, Fill(), Palette::PanelLight);
    panel->gameObject()->AddComponent<Button>()->onClick.Add(popup, &TutorialLoadoutPopup::OnTap);
    popup->panel = panel;
    // The label and the action line share the plate at 35 percent of its height, the action below,
    // so long texts wrap within their own part.
    popup->label = Label("Text", panel, {{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-36, -16}}, "", 28,
                         Palette::Text, TextAnchor::MiddleCenter);
    popup->label->horizontalOverflow = HorizontalWrapMode::Wrap;
    popup->action = Label("Action", panel, {{0, 0}, {1, 0.35f}, {0.5f, 0.5f}, {0, 0}, {-36, -8}}, "", 24,
                          Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->action->horizontalOverflow = HorizontalWrapMode::Wrap;
    rt->gameObject()->SetActive(false);
    return popup;
}

GameObject* FirstRewardScreen(Transform* parent, StoryEngine& engine, Tutorial& tut) {
    GameObject* root = nullptr;
    // Modal() fills in root, so the tap handler, which copies that pointer, has to be added after
    // this call.
    Image* panel = Modal("FirstRewardScreen", parent, {900, 620}, root);
    Transform* p = panel->transform();
    Label("Title", p, At({0.5f, 1}, {0, -60}, {800, 60}), "FIRST REWARD", 46, Palette::Amber,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    // Created without a sprite; the Intro step sets it before showing the screen. The icon is made
    // only together with this screen, which is why that step tests for it separately.
    tut.FirstRewardIcon = Icon(p, At({0.5f, 0.5f}, {0, 40}, {360, 220}), nullptr);
    Label("Text", p, At({0.5f, 0.5f}, {0, -110}, {800, 60}), "Barret's pistol is yours now.", 30,
          Palette::Text, TextAnchor::MiddleCenter);
    ButtonParts take = MakeButton("Take", p, At({0.5f, 0}, {0, 70}, {320, 84}), "TAKE", Palette::Amber, 34);
    take.label->color = Palette::Ink;
    StoryEngine* e = &engine;
    take.button->onClick.Add([root, e] {
        root->SetActive(false);
        e->Next();
    });
    root->SetActive(false);
    return root;
}

void BuildTutorialObjects(Transform* canvas, UI& ui, StoryEngine& engine) {
    Tutorial* tut = ui.tutorialOverlay.get();
    // With no overlay nothing is built, and the steps that need these objects are then skipped
    // with a log entry by Need().
    if (!tut) return;
    Transform* t = tut->transform();
    // Objects another builder made stay; the story fills in the rest.
    if (!tut->FirstRewardScreen) tut->FirstRewardScreen = FirstRewardScreen(t, engine, *tut);
    // The rifle lesson's pointers press what they name: the rifle's card, the page's BACK. The step
    // places the first one over the card.
    if (!tut->OpenPrimaryButton)
        tut->OpenPrimaryButton = Pointer(t, "OpenPrimaryButton", At({0.5f, 0.5f}, {0, 260}, {620, 90}),
                                         "Open your assault rifle", engine, false, [] {
                                             // Looked up at the time of the tap, as the player
                                             // does not have the rifle when the overlay is built.
                                             // If either is missing the tap just hides the
                                             // pointer.
                                             auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
                                             if (rifle && UI::WeaponUpgrade) UI::WeaponUpgrade->Show(rifle);
                                         });
    // The weapon page's upgrade lesson: a marker over the level tab's button, then a pointer home.
    if (!tut->WeaponUpgrade) {
        tut->WeaponUpgrade =
            Marker(t, "WeaponUpgrade", At({1, 0}, {-323, 340}, {540, 64}), "TAP TO LEVEL UP YOUR RIFLE");
        // Makes the marker disappear with the weapon page; it has no button that could hide it.
        tut->WeaponUpgrade->AddComponent<WeaponPageHint>();
    }
    if (!tut->WeaponCloseAll) {
        tut->WeaponCloseAll = Pointer(t, "WeaponCloseAll", At({1, 1}, {-200, -190}, {380, 90}),
                                      "Done. Back to the base", engine, true, [] {
                                          // Back() is called only while the page is current, so a
                                          // late tap cannot take the player out of another screen.
                                          // The lesson then ends through its condition on the
                                          // page, not through this tap.
                                          if (UI::WeaponUpgrade && UI::WeaponUpgrade->isCurrent())
                                              UI::WeaponUpgrade->Back();
                                      });
        tut->WeaponCloseAll->AddComponent<WeaponPageHint>();
    }
    if (!tut->ShipmentsPurchase)
        tut->ShipmentsPurchase = Pointer(t, "ShipmentsPurchase", At({0.5f, 0}, {300, 330}, {520, 90}),
                                         "Open ten shipments", engine);
    if (!tut->RavenOne)
        tut->RavenOne =
            Pointer(t, "RavenOne", At({0.5f, 0.5f}, {-540, 220}, {520, 90}), "Pick a cargo ship", engine);
    if (!tut->RavenItem)
        tut->RavenItem =
            Pointer(t, "RavenItem", At({0.5f, 0.5f}, {-440, 330}, {380, 90}), "Choose the cargo", engine);
    if (!tut->RavenSend)
        tut->RavenSend =
            Pointer(t, "RavenSend", At({0.5f, 0}, {170, 330}, {520, 90}), "Send the ship", engine);
    if (!tut->ArgentTowerStart)
        tut->ArgentTowerStart = Pointer(t, "ArgentTowerStart", At({0.5f, 0}, {0, 330}, {520, 90}),
                                        "Start the tower floor", engine);
    if (!tut->VivadoviStart)
        tut->VivadoviStart =
            Pointer(t, "VivadoviStart", At({0.5f, 0}, {200, 330}, {520, 90}), "Enter the Vivadovi", engine);
    if (!tut->CombatPlanningSwapA)
        tut->CombatPlanningSwapA =
            Marker(t, "CombatPlanningSwapA", At({0.5f, 0.5f}, {-420, -120}, {560, 70}), "DRAG INTO ROOM 1");
    if (!tut->CombatPlanningSwapB)
        tut->CombatPlanningSwapB =
            Marker(t, "CombatPlanningSwapB", At({0.5f, 0.5f}, {0, -120}, {560, 70}), "DRAG INTO ROOM 2");
    if (!tut->BlinkingPower)
        tut->BlinkingPower = Marker(t, "BlinkingPower", At({0.5f, 1}, {0, -230}, {520, 70}), "ENEMY POWER");
    if (!tut->ChooseWeaponButton)
        tut->ChooseWeaponButton = Bubble(t, "ChooseWeaponButton", At({0.5f, 0.5f}, {-420, 220}, {620, 220}));
    if (!tut->StartMainCampaign)
        tut->StartMainCampaign = Bubble(t, "StartMainCampaign", At({1, 0}, {-420, 320}, {560, 200}));
    if (!tut->CombatPlanningEnemy)
        tut->CombatPlanningEnemy =
            LoadoutPanel(t, "CombatPlanningEnemy", At({0.5f, 1}, {0, -300}, {760, 220}));
    if (!tut->CombatPlanningGear)
        tut->CombatPlanningGear = LoadoutPanel(t, "CombatPlanningGear", At({0.5f, 0}, {0, 300}, {860, 220}));
    if (!tut->Level21Tutorial)
        // Right of the one room card a run's planning shows: the lesson talks about it, not over it.
        tut->Level21Tutorial = LoadoutPanel(t, "Level21Tutorial", At({0.5f, 1}, {180, -300}, {900, 220}));
    (void)canvas;
}

} // namespace

// Registers the cinematic sets first, then builds the dialog, title and action widgets, and the
// tutorial objects last. The tutorial overlay in ui must already be set, or that last part builds
// nothing.
void BuildStoryUI(Transform* canvas, UI& ui, StoryEngine& engine) {
    CinematicSets::Register();
    BuildDialogBox(canvas, ui);
    BuildTitleCard(canvas, ui);
    BuildActionButton(canvas, ui);
    BuildTutorialObjects(canvas, ui, engine);
}

} // namespace Grimward
