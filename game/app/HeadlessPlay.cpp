#include "game/app/HeadlessPlay.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/WeaponSetRequirements.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/ui/HealthBar.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/combat/ui/PerkUI.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/hive/HiveHex.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/CompletePopup.h"
#include "game/hive/ui/EnterHexCombatPopup.h"
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/hive/ui/HiveHexUI.h"
#include "game/hive/ui/HiveLootSpinPopup.h"
#include "game/hive/ui/HiveMapUI.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/story/ui/RichTextTyper.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenTransition.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"

namespace Grimward {

namespace {

// Seconds of real (virtual) time the director leaves between its steps, so every picture and panel
// is seen as a player would see it.
constexpr float kHubSettle = 1.5f;        // the hub's counters and panels have come in
constexpr float kHubGiveUp = 10;          // no battle could be started from the hub
constexpr float kBattleStartTimeout = 10; // the battle screen did not open
constexpr float kBattleShotEarliest = 4;  // the fight is under way
constexpr float kBattleShotLatest = 20;
constexpr float kRunStep = 1;        // a player's pace on the run screen, one action a second
constexpr float kRunGiveUp = 30;     // the run screen led to no battle (no energy to enter a room)
constexpr float kStall = 120;        // game seconds without a kill: the player gives up and retreats
constexpr float kNoAmmoGiveUp = 10;  // game seconds with every weapon empty and nothing to strike
constexpr float kResultShot = 1.5f;  // the panel has finished coming in
constexpr float kResultLeave = 3;    // then the player taps on
constexpr float kResultTimeout = 12; // a battle that ended without a panel
constexpr float kStoryStep = 1.2f;   // a player reads a line, then taps on
constexpr float kStoryStuck = 40;    // the story waits on nothing the player can tap

enum class Phase { Boot, Hub, Story, StartingBattle, Run, Battle, Result, Idle };

struct Director {
    HeadlessPlay::Options options;
    StageHookId hook = 0;
    StageHookId clockHook = 0;
    DateTime clockStart;
    double clockStartTime = 0; // unscaled seconds at the start
    Phase phase = Phase::Boot;
    float phaseTime = 0;  // unscaled seconds in the phase
    float settleTime = 0; // unscaled seconds the hub has been fully shown
    float battleTime = 0; // game seconds since the battle screen opened
    bool hubShot = false, battleShot = false, resultShot = false, cinematicShot = false, dialogShot = false;
    float storyIdle = 0; // unscaled seconds since the story last moved
    bool resultLogged = false;
    Ref<BattleScene> endedBattle; // the battle whose result is awaited
    int pageTaps = 0;             // level-up taps on the story's weapon page
    float panelTime = 0;          // unscaled seconds the result panel has been up
    int lastKills = 0;
    float sinceKill = 0; // game seconds since the last kill (or the battle's start)
    // Game seconds with every weapon empty, no enemy within melee reach and the hero standing where
    // it stood (the path's end): running on cannot bring a target within reach.
    float emptyHanded = 0;
    Vector3 emptyHandedAt;
    // The most rounds each carried weapon of the run on screen has held: below that a player restocks.
    const TheHiveGrid* roundsRun = nullptr;
    std::vector<int> mostRounds;
    // A fight was left with every weapon empty: the run's rounds cannot finish it (a retreat keeps
    // them as they were), so the player restocks at an Armory room or leaves the run.
    bool restockOrLeave = false;
    bool wentHome = false;  // the hub was brought back in this phase
    bool finalRoom = false; // the room entered last is the run's final one
    // Runs whose rounds once ran out before their end: there the advised weapon goes in, saving the
    // stronger one's rounds for the final room.
    std::set<std::string> tightRuns;
    int battles = 0, won = 0;
    std::vector<std::string> summaries;
    std::string lastWarning; // the warning of the current streak
};

std::unique_ptr<Director> s_director;

// A state the director reports again before anything moved on (a battle started) is the same streak:
// it is logged once.
void Warn(const std::string& message) {
    Director& d = *s_director;
    if (message == d.lastWarning) return;
    d.lastWarning = message;
    Debug::LogWarning(message);
}

void Enter(Phase phase) {
    s_director->wentHome = false;
    s_director->phase = phase;
    s_director->phaseTime = 0;
    s_director->settleTime = 0;
}

// The moment for a picture passes the same way with or without pictures, so a seeded run plays alike
// either way.
void Shot(bool& taken, const char* name) {
    if (taken) return;
    taken = true;
    if (s_director->options.shotsDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(s_director->options.shotsDir, ec);
    FrameRenderer::RequestScreenshot((s_director->options.shotsDir / name).string());
}

bool Shown(const Object* component) {
    auto* c = dynamic_cast<const Component*>(component);
    return c && c->gameObject()->activeInHierarchy();
}

BattleScene* RunningBattle() {
    CSRBattleScreen* screen = UI::CSRBattle.get();
    if (!Shown(screen) || !screen->battleScene) return nullptr;
    return screen->battleScene.get();
}

bool EnemyBarShown() {
    for (HealthBar* bar : Object::FindObjectsOfType<HealthBar>())
        if (bar->slider && bar->slider->gameObject()->activeInHierarchy()) return true;
    return false;
}

// The hub is on screen and no screen transition dims it.
bool HubSettled() {
    MainScreen* hub = UI::Main.get();
    if (!Shown(hub) || !hub->isCurrent() || !hub->interfaceShown()) return false;
    for (ScreenTransition* fader : Object::FindObjectsOfType<ScreenTransition>())
        if (fader->runningCoroutineCount() > 0) return false;
    return true;
}

// The hub's button a player presses to go on: the next mission, or the next act once an act is done.
Button* NextStepButton() {
    MainScreen* hub = UI::Main.get();
    if (!Shown(hub)) return nullptr;
    for (Button* button : {hub->NextMissionButton.get(), hub->NextActButton.get()})
        if (button && Shown(button) && button->IsInteractable()) return button;
    return nullptr;
}

void KeepAutoplayOn(BattleScene& battle) {
    AutoRunner* brain = battle.autoRunner.get();
    if (!brain || brain->autoplay()) return;
    // The player taps the HUD's autoplay toggle.
    if (battle.hud && battle.hud->autoToggle)
        battle.hud->autoToggle->SetIsOn(true);
    else
        brain->SetAutoplay(true);
}

// Every weapon the hero carries is out of rounds and no live enemy stands within melee reach: the
// autopilot can only run, and where the path ends (a final room's target) that leads nowhere.
bool EmptyHanded(const BattleScene& battle) {
    const Hero* hero = battle.hero.get();
    const HeroWeaponManager* weapons = hero ? hero->weaponManager.get() : nullptr;
    if (!weapons) return false;
    bool carried = false;
    for (int slot = 0; slot < HeroWeaponManager::kSlots; ++slot) {
        const RangedWeapon* weapon = weapons->weapon(slot);
        if (!weapon) continue;
        carried = true;
        if (!weapon->completelyOutOfAmmo()) return false;
    }
    return carried && !(hero->currentTarget.isEnemy() && hero->currentTarget.distance() < hero->meleeRange);
}

void LogResult(const BattleScene& battle) {
    Director& d = *s_director;
    const MissionResults& r = battle.results;
    const std::string level =
        r.level ? r.level->uid : (battle.level() ? battle.level()->uid : std::string("?"));
    ++d.battles;
    if (r.status == MissionStatus::Win) ++d.won;
    const Damageable* health = battle.hero ? battle.hero->damageable() : nullptr;
    const float fraction = health && health->maxHealth() > 0 ? r.health / health->maxHealth() : 0.0f;
    d.summaries.push_back(
        HeadlessPlay::Summary(d.battles, level, ToString(r.status), r.enemiesKilled, d.battleTime, fraction));
    Debug::Log(d.summaries.back());
}

void LeaveResult() {
    CSRBattleScreen* screen = UI::CSRBattle.get();
    if (!screen) return;
    if (screen->MissionFailed && Shown(screen->MissionFailed.get()))
        screen->MissionFailed->CloseScreen();
    else
        screen->CloseCombatScreen();
}

StoryManager* Story() {
    return GameState::ME ? GameState::ME->storyManager.get() : nullptr;
}

bool StoryPlaying() {
    StoryManager* story = Story();
    return story && story->currentQuest();
}

// For a warning: the screen in front and whether the hub is up, current and showing its interface.
std::string WhatIsShown() {
    const ScreenBase* current = ScreenBase::currentScreen();
    const MainScreen* hub = UI::Main.get();
    std::string text = " (current screen: ";
    text += current ? current->gameObject()->name : std::string("none");
    text += hub && Shown(hub) ? ", hub shown" : ", hub hidden";
    if (hub && Shown(hub)) text += hub->interfaceShown() ? " with its interface" : " without its interface";
    if (StoryPlaying()) text += ", quest " + Story()->currentQuest()->name;
    return text + ")";
}

bool PressFirstButtonUnder(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return false;
    for (Button* button : root->GetComponentsInChildren<Button>())
        if (button->gameObject()->activeInHierarchy() && button->IsInteractable()) {
            button->onClick.Invoke();
            return true;
        }
    return false;
}

// A tutorial bubble on the overlay (the story's and the run screen's), tapped as a player would.
bool TapTutorialBubble() {
    Tutorial* tut = UI::Tutorial.get();
    if (!tut) return false;
    for (TutorialPopup* bubble : tut->gameObject()->GetComponentsInChildren<TutorialPopup>())
        if (Shown(bubble) && bubble->button && Shown(bubble->button.get())) {
            bubble->button->onClick.Invoke();
            return true;
        }
    return false;
}

// The story's weapon page: one level-up under its hint, then the close hint (or the page's own way home
// when the level-up cannot be paid).
bool PlayWeaponPageLesson() {
    WeaponUpgradeScreen* page = UI::WeaponUpgrade.get();
    Tutorial* tut = UI::Tutorial.get();
    if (!page || !Shown(page) || !tut) return false;
    if (tut->WeaponCloseAll && tut->WeaponCloseAll->activeInHierarchy()) {
        if (Button* close = tut->WeaponCloseAll->GetComponent<Button>()) {
            close->onClick.Invoke();
            return true;
        }
    }
    if (!tut->WeaponUpgrade || !tut->WeaponUpgrade->activeInHierarchy()) return false;
    WeaponLevelManagerUI* tab = page->weaponLevelManager.get();
    if (s_director->pageTaps < 2 && tab && tab->upgradeButton && Shown(tab->upgradeButton.get()) &&
        PressFirstButtonUnder(tab->upgradeButton->gameObject())) {
        ++s_director->pageTaps;
        return true;
    }
    page->Home();
    return true;
}

// One tap of a player following the story: the dialog's first answer once its line is typed, the
// first-reward screen, the shipments tutorial, a tutorial bubble or panel, or the bottom bar's pointer.
bool PlayStory() {
    // The weapon summary sits over everything; a tap anywhere closes it.
    if (WeaponInfoPopup* summary = UI::WeaponInfo.get(); summary && Shown(summary)) {
        if (Button* tap = summary->gameObject()->GetComponent<Button>()) {
            tap->onClick.Invoke();
            return true;
        }
    }
    if (PlayWeaponPageLesson()) return true;
    StoryDialogPopup* dialog = UI::StoryDialog.get();
    if (dialog && dialog->shown()) {
        if (dialog->dialogLine && dialog->dialogLine->IsSkippable()) return true; // still typing
        for (Button* button :
             {dialog->ReplyButton1.get(), dialog->ActionButton1.get(), dialog->ActionButton2.get()})
            if (button && Shown(button)) {
                button->onClick.Invoke();
                return true;
            }
    }
    if (Tutorial* tut = UI::Tutorial.get()) {
        if (tut->FirstRewardScreen && PressFirstButtonUnder(tut->FirstRewardScreen.get())) return true;
        for (TutorialLoadoutPopup* panel : tut->gameObject()->GetComponentsInChildren<TutorialLoadoutPopup>())
            if (Shown(panel) && panel->onTap) {
                panel->OnTap();
                return true;
            }
        if (TapTutorialBubble()) return true;
        // The story's pointers are buttons themselves.
        for (const Ref<GameObject>* field :
             {&tut->OpenWeaponsButton, &tut->OpenPrimaryButton, &tut->OpenBarrelButton, &tut->WeaponCloseAll,
              &tut->RavenOne, &tut->RavenItem, &tut->RavenSend, &tut->PressTaskButton, &tut->StartTheTask,
              &tut->WeaponUnlock, &tut->WeaponUnlock2, &tut->WeaponEquip, &tut->ShipmentsOpen,
              &tut->ShipmentsPurchase, &tut->ArgentTowerStart, &tut->VivadoviStart, &tut->ChallengesStart}) {
            GameObject* go = field->get();
            Button* pointer = go && go->activeInHierarchy() ? go->GetComponent<Button>() : nullptr;
            if (pointer) {
                pointer->onClick.Invoke();
                return true;
            }
        }
    }
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.get()); summon && Shown(summon)) {
        if (PressFirstButtonUnder(summon->tutorialOpenUI.get())) return true;
        if (summon->weaponCard && summon->weaponCard->activeInHierarchy()) {
            summon->OnWeaponCardTap();
            return true;
        }
        if (summon->tutorialCloseUI && summon->tutorialCloseUI->activeInHierarchy()) {
            summon->OnTutorialCloseTap();
            return true;
        }
    }
    if (MainMenu* menu = UI::MainMenu.get();
        menu && menu->raycastBlocker && menu->raycastBlocker->activeInHierarchy()) {
        menu->HideTutorial();
        return true;
    }
    return false;
}

TheHiveCombatScreen* RunScreen() {
    TheHiveCombatScreen* run = UI::TheHive.get();
    return Shown(run) ? run : nullptr;
}

bool PopupShown(const Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}
template <class T> bool PopupShown(const Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
}

bool PressButtonNamed(GameObject* root, const std::string& name) {
    if (!root || !root->activeInHierarchy()) return false;
    for (Button* button : root->GetComponentsInChildren<Button>())
        if (button->gameObject()->name == name && button->gameObject()->activeInHierarchy() &&
            button->IsInteractable()) {
            button->onClick.Invoke();
            return true;
        }
    return false;
}

const TheHiveCombatManager* RunState(const TheHiveCombatScreen& run) {
    return run.grid() ? run.grid()->combatManager.get() : nullptr;
}

int RoundsInSlot(const TheHiveCombatManager& state, std::size_t slot) {
    return slot < state.ammo.size() ? state.ammo[slot] : 0;
}

// Whether any carried weapon of the run still has rounds.
bool RunHasRounds(const TheHiveCombatManager& state) {
    if (!state.equippedWeapons) return true; // the pick still to come gives full clips
    const auto& weapons = *state.equippedWeapons;
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i] && RoundsInSlot(state, i) > 0) return true;
    return false;
}

// The card a player takes into the room; none when every carried weapon is empty. The run's final room
// takes the weapon with the most damage in its rounds (nothing is left to save them for, and its
// target must be shot down). Any other room: the room's counter weapon when it has rounds, else the
// first carried weapon with rounds. That advice follows the room's first species only (a pistol for a
// room that opens with hounds, whatever else it holds): a carried weapon much stronger than it goes in
// instead while it has rounds to spare for the rooms still ahead, unless this run's rounds already ran
// out once before its end.
WeaponCard* BriefingChoice(const EnterHexCombatPopup& briefing, const TheHiveCombatManager& state,
                           bool finalRoom, bool tightRun) {
    constexpr float kMuchStronger = 1.5f; // damage a second, against the advised weapon's
    constexpr float kSpareClips = 3;      // rounds to spare: this many clips
    WeaponCard* first = nullptr;
    WeaponCard* countered = nullptr;
    WeaponCard* strongest = nullptr;
    WeaponCard* fullest = nullptr;
    float mostDamage = 0;
    for (std::size_t i = 0; i < briefing.weaponSlot.size(); ++i) {
        WeaponCard* card = briefing.weaponSlot[i].get();
        const int rounds = RoundsInSlot(state, i);
        if (!card || !Shown(card) || !card->weapon() || rounds <= 0) continue;
        const bool counter = i < briefing.bestWeaponLabel.size() && briefing.bestWeaponLabel[i] &&
                             briefing.bestWeaponLabel[i]->activeInHierarchy();
        if (counter && !countered) countered = card;
        if (!first) first = card;
        const WeaponStats& stats = card->weapon()->stats;
        if (float(rounds) >= kSpareClips * stats.ammo &&
            (!strongest || stats.dps() > strongest->weapon()->stats.dps()))
            strongest = card;
        if (const float damage = float(rounds) * stats.averageDamage(); !fullest || damage > mostDamage) {
            fullest = card;
            mostDamage = damage;
        }
    }
    if (finalRoom) return fullest;
    WeaponCard* advised = countered ? countered : first;
    if (advised && strongest && !tightRun &&
        strongest->weapon()->stats.dps() >= kMuchStronger * advised->weapon()->stats.dps())
        return strongest;
    return advised;
}

// Whether some carried weapon holds fewer rounds than it held earlier in this run.
bool ShortOfRounds(const TheHiveCombatScreen& run, const TheHiveCombatManager& state) {
    Director& d = *s_director;
    if (d.roundsRun != run.grid().get()) {
        d.roundsRun = run.grid().get();
        d.mostRounds.clear();
    }
    d.mostRounds.resize(std::max(d.mostRounds.size(), state.ammo.size()), 0);
    bool shortOf = false;
    for (std::size_t i = 0; i < state.ammo.size(); ++i) {
        d.mostRounds[i] = std::max(d.mostRounds[i], state.ammo[i]);
        if (state.ammo[i] < d.mostRounds[i]) shortOf = true;
    }
    return shortOf;
}

// The next room a player enters: with every carried weapon empty only an Armory room helps (none: the
// run is left); short of rounds, an open Armory room comes first (a fight entered with the rounds
// already spent is left to melee alone); otherwise the first open room.
HiveHexUI* NextRoom(const TheHiveCombatScreen& run, bool needRounds, bool shortOfRounds) {
    if (!run.hiveGrid) return nullptr;
    HiveHexUI* first = nullptr;
    for (const auto& tile : run.hiveGrid->content()) {
        if (!tile || !tile->hex() || tile->hex()->state != HiveHexState::Available) continue;
        if (tile->hex()->type == HiveHexType::Armory && (needRounds || shortOfRounds)) return tile.get();
        if (!first) first = tile.get();
    }
    return needRounds ? nullptr : first;
}

// One action on the run screen, as a player would take it: pick weapons, take a weapon with rounds into
// a briefed room, take a perk, read an Armory or Loot room, close a finished run, enter the next room,
// or leave a run that cannot go on. False when the run screen offers nothing to do.
bool PlayRunScreen(TheHiveCombatScreen& run) {
    if (TapTutorialBubble()) return true;
    const TheHiveCombatManager* state = RunState(run);
    if (PopupShown(run.weaponSelectionPopup)) {
        // Every empty slot takes the next owned weapon not carried yet that its condition accepts (the
        // assault rifle slot a rifle, and so on); a slot nobody fits stays empty.
        const WeaponSetRequirements* rules = state ? &state->weaponRequirements : nullptr;
        auto fits = [rules](std::size_t i, const std::shared_ptr<Weapon>& weapon) {
            return !rules || int(i) >= rules->weaponsCount() || (*rules)[int(i)].RequirementMet(weapon);
        };
        auto& slots = run.weaponSelectionPopup->slot;
        std::vector<std::shared_ptr<Weapon>> carried;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->equippedWeapon() && fits(i, slots[i]->equippedWeapon()))
                carried.push_back(slots[i]->equippedWeapon());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            const auto held = slots[i]->equippedWeapon();
            if (held && fits(i, held)) continue;
            if (held) slots[i]->EquipWeapon(nullptr);
            for (const auto& weapon : WeaponManager::ALL)
                if (fits(i, weapon) && std::find(carried.begin(), carried.end(), weapon) == carried.end()) {
                    slots[i]->EquipWeapon(weapon);
                    carried.push_back(weapon);
                    break;
                }
        }
        // With nothing to carry a tap on deploy only raises a warning toast: leave the run instead.
        if (carried.empty()) return false;
        run.weaponSelectionPopup->Deploy();
    } else if (PopupShown(run.enterCombatPopup)) {
        EnterHexCombatPopup& briefing = *run.enterCombatPopup;
        const bool tight = run.grid() && s_director->tightRuns.count(run.grid()->uid) > 0;
        WeaponCard* choice = state ? BriefingChoice(briefing, *state, s_director->finalRoom, tight) : nullptr;
        if (!choice) {
            // Deploying an empty weapon only says "No ammo.": back to the map to restock or leave.
            briefing.Cancel();
            return true;
        }
        if (briefing.selectedCard() != choice) PressFirstButtonUnder(choice->gameObject());
        briefing.ConfirmSelection();
    } else if (PopupShown(run.perkSelectionPopup)) {
        PerkSelectionPopup* popup = run.perkSelectionPopup.get();
        if (auto* alt = dynamic_cast<PerkSelectionPopupAlt*>(popup)) {
            if (alt->perkList && !alt->perkList->content.empty()) alt->perkList->content[0]->OnTap();
        } else if (auto* basic = dynamic_cast<PerkSelectionPopupBasic*>(popup)) {
            if (basic->perkList && !basic->perkList->content.empty()) basic->perkList->content[0]->OnTap();
            basic->PickAndClose();
        }
    } else if (PopupShown(run.armoryPopup)) {
        PressButtonNamed(run.armoryPopup->gameObject(), "Continue");
    } else if (PopupShown(run.lootPopup)) {
        HiveLootSpinPopup& loot = *run.lootPopup;
        if (!PressButtonNamed(loot.continueButton.get(), "Continue"))
            for (const auto& spin : loot.spins)
                if (spin && Shown(spin.get()) && !spin->opened()) {
                    spin->OnTap();
                    break;
                }
    } else if (PopupShown(run.completedPopup)) {
        run.CompleteHiveAndClose(false);
    } else if (PopupShown(run.failedPopup) || PopupShown(run.exitPopup)) {
        run.ExitHive(false);
    } else if (run.hiveGrid) {
        Director& d = *s_director;
        const bool needRounds = (state && !RunHasRounds(*state)) || d.restockOrLeave;
        const bool shortOfRounds = state && ShortOfRounds(run, *state);
        HiveHexUI* room = NextRoom(run, needRounds, shortOfRounds);
        if (room && !run.roomEnterCost.chargeAvailable()) {
            // Every room costs energy: the player waits on the map for it to come back.
            Warn("Headless play: out of energy, waiting on the run screen for it");
            d.phaseTime = 0;
            return true;
        }
        d.restockOrLeave = false;
        if (room) {
            d.finalRoom = room->hex()->type == HiveHexType::Boss;
            room->Press();
        } else if (needRounds) {
            run.ExitHivePopup(); // no Armory within reach: the player leaves and starts afresh
        }
    }
    return true;
}

// When the run cannot reach a battle (nothing to carry, no energy to enter a room), the session still
// plays the campaign: the current level is fought directly, as the hub does when no run screen opens,
// and an empty loadout is armed the way the hub arms it.
bool FightCampaignLevelDirectly() {
    MainDailyActivity* campaign = GameState::Activities ? GameState::Activities->campaign.get() : nullptr;
    if (!campaign || !campaign->level() || !UI::CSRBattle || !GameState::profile) return false;
    auto& equipped = *GameState::profile->equippedWeapons;
    WeaponSet loadout;
    for (int i = 0; i < WeaponSet::kSlots; ++i)
        loadout.weaponSet[std::size_t(i)] = equipped.GetEquippedWeapon(i);
    if (std::none_of(loadout.begin(), loadout.end(), [](const auto& w) { return w != nullptr; })) {
        auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
        if (!rifle) rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        if (!rifle) return false;
        equipped.EquipWeapon(rifle);
        GameState::SaveProfile();
        for (int i = 0; i < WeaponSet::kSlots; ++i)
            loadout.weaponSet[std::size_t(i)] = equipped.GetEquippedWeapon(i);
    }
    UI::CSRBattle->autoplay = true;
    UI::CSRBattle->Show(campaign->level(), loadout, campaign);
    return true;
}

// A battle screen opened with a fight not yet over: its counters start from nothing.
void EnterBattle() {
    Director& d = *s_director;
    d.battleTime = d.sinceKill = d.emptyHanded = 0;
    d.lastKills = 0;
    d.lastWarning.clear();
    Enter(Phase::Battle);
}

void BootStep(BattleScene* fresh) {
    if (fresh) {
        // The opening story battle started by itself.
        EnterBattle();
    } else if (RunScreen()) {
        Enter(Phase::Run);
    } else if (Shown(UI::Main.get()) || !s_director->options.startFromHub) {
        Enter(Phase::Hub);
    }
}

// Until the hub has stood still for a while: true while the director still waits on it.
bool HubSettling() {
    Director& d = *s_director;
    d.settleTime = HubSettled() ? d.settleTime + Time::unscaledDeltaTime : 0;
    if (d.settleTime >= kHubSettle) return false;
    // A screen the way back led to (a run left from the crate screen returns there) stays in
    // front of the hub: the player goes home.
    if (UI::Main && !Shown(UI::Main.get()) && !d.wentHome && d.phaseTime > kHubSettle + kHubSettle) {
        d.wentHome = true;
        Debug::Log("Headless play: back to the hub from" + WhatIsShown());
        UI::Main->Show();
        return true;
    }
    if (d.phaseTime > kHubGiveUp + kHubSettle) {
        Warn("Headless play: the hub never settled" + WhatIsShown());
        Enter(Phase::Idle);
    }
    return true;
}

// Presses the hub's next step, as a player who left the saved autoplay choice on would.
void StartNextStep() {
    Director& d = *s_director;
    if (Button* next = NextStepButton()) {
        if (UI::CSRBattle) UI::CSRBattle->autoplay = true;
        const bool act = UI::Main && next == UI::Main->NextActButton.get();
        next->onClick.Invoke();
        // A new act only brings the next mission's button back.
        Enter(act ? Phase::Hub : Phase::StartingBattle);
    } else if (d.settleTime > kHubGiveUp) {
        Warn("Headless play: the hub offers no battle to start");
        Enter(Phase::Idle);
    }
}

void HubStep(BattleScene* fresh) {
    Director& d = *s_director;
    if (RunScreen()) return Enter(Phase::Run);
    if (fresh) return EnterBattle();
    if (StoryPlaying() && !HubSettled()) {
        d.storyIdle = 0;
        return Enter(Phase::Story);
    }
    if (!d.options.startFromHub) return;
    if (HubSettling()) return;
    if (!d.hubShot) {
        // The picture is drawn at the end of this frame: a press now would dim it with the screen fade.
        // Without pictures the director waits the same frame.
        return Shot(d.hubShot, "hub.png");
    }
    StartNextStep();
}

// Pictures of a set alone and of a line half typed over it.
void StoryShots() {
    Director& d = *s_director;
    StoryDialogPopup* dialog = UI::StoryDialog.get();
    const bool typing = dialog && dialog->shown() && dialog->dialogLine && dialog->dialogLine->IsSkippable();
    if (typing && dialog->dialogLine->label &&
        dialog->dialogLine->label->text.size() * 2 > dialog->message.size() / 2 + 8)
        Shot(d.dialogShot, "dialog.png");
    if (!typing && !(dialog && dialog->shown()) && d.phaseTime > 2) Shot(d.cinematicShot, "cinematic.png");
}

void LeaveStuckStory() {
    std::string where;
    if (StoryManager* story = Story(); story && story->storyEngine && story->currentQuest())
        where = " (" + story->currentQuest()->name + ", step " +
                std::to_string(story->storyEngine->currentShotIndex()) + ")";
    Warn("Headless play: the story waits on nothing a player could tap" + where +
                      "; back to the hub");
    if (UI::Main) UI::Main->Show();
    Enter(Phase::Hub);
}

void StoryStep(BattleScene* fresh) {
    Director& d = *s_director;
    if (fresh) return EnterBattle();
    if (RunScreen()) return Enter(Phase::Run);
    if (!StoryPlaying() || HubSettled()) return Enter(Phase::Hub);
    StoryShots();
    d.settleTime += Time::unscaledDeltaTime;
    d.storyIdle += Time::unscaledDeltaTime;
    if (d.settleTime >= kStoryStep) {
        d.settleTime = 0;
        if (PlayStory()) d.storyIdle = 0;
    }
    if (d.storyIdle > kStoryStuck) LeaveStuckStory();
}

void StartingBattleStep(BattleScene* fresh) {
    if (RunScreen() && !fresh) return Enter(Phase::Run);
    if (fresh) {
        EnterBattle();
    } else if (s_director->phaseTime > kBattleStartTimeout) {
        Warn("Headless play: the battle screen did not open");
        Enter(Phase::Hub);
    }
}

// The run screen led to no battle for too long.
void GiveUpRun() {
    Director& d = *s_director;
    if (!d.options.startFromHub) {
        Warn("Headless play: the run screen leads to no battle");
        return Enter(Phase::Idle);
    }
    Warn(
        "Headless play: the run screen leads to no battle; the campaign level is fought directly");
    // The hub has its picture first: a story that hands straight over to a run never showed it.
    if (!d.hubShot && UI::Main) {
        UI::Main->Show();
        return Enter(Phase::Hub);
    }
    Enter(FightCampaignLevelDirectly() ? Phase::StartingBattle : Phase::Idle);
}

void RunStep(BattleScene* fresh) {
    Director& d = *s_director;
    if (fresh) return EnterBattle();
    TheHiveCombatScreen* run = RunScreen();
    if (!run) return Enter(Phase::Hub);
    d.settleTime += Time::unscaledDeltaTime;
    if (d.settleTime >= kRunStep) {
        d.settleTime = 0;
        if (!PlayRunScreen(*run)) d.phaseTime = kRunGiveUp + 1;
    }
    if (d.phaseTime > kRunGiveUp) GiveUpRun();
}

// Counts the game seconds since the last kill and those spent empty-handed on one spot.
void TrackProgress(const BattleScene& battle) {
    Director& d = *s_director;
    d.sinceKill += Time::deltaTime;
    if (battle.results.enemiesKilled != d.lastKills) {
        d.lastKills = battle.results.enemiesKilled;
        d.sinceKill = 0;
    }
    const Vector3 at = battle.hero ? battle.hero->transform()->position() : Vector3::zero;
    if (!EmptyHanded(battle) || d.emptyHanded == 0 || Vector3::Distance(at, d.emptyHandedAt) > 1) {
        d.emptyHanded = EmptyHanded(battle) ? Time::deltaTime : 0;
        d.emptyHandedAt = at;
    } else {
        d.emptyHanded += Time::deltaTime;
    }
}

// A player retreats from a fight that cannot go on; true when the director ended it.
bool RetreatIfStuck() {
    Director& d = *s_director;
    if (d.emptyHanded > kNoAmmoGiveUp && UI::CSRBattle) {
        Warn("Headless play: every weapon is empty and no enemy comes within reach, retreating");
        d.restockOrLeave = true;
        if (UI::TheHive && UI::TheHive->grid()) d.tightRuns.insert(UI::TheHive->grid()->uid);
        UI::CSRBattle->ImmediateEnd(false);
        return true;
    }
    if (d.sinceKill > kStall && UI::CSRBattle) {
        Warn("Headless play: no kill for " + std::to_string(int(kStall)) + " s, retreating");
        UI::CSRBattle->ImmediateEnd(false);
        return true;
    }
    return false;
}

void BattleStep(BattleScene* battle) {
    Director& d = *s_director;
    if (!battle) return Enter(Phase::Hub);
    d.battleTime += Time::deltaTime;
    if (battle->runEnded()) {
        d.resultLogged = false;
        d.endedBattle = battle;
        d.panelTime = 0;
        return Enter(Phase::Result);
    }
    KeepAutoplayOn(*battle);
    TrackProgress(*battle);
    if (RetreatIfStuck()) return;
    Hero* hero = battle->hero.get();
    // A fight worth a picture: the hero fires at an enemy and some enemy already shows its bar.
    const bool fighting = hero && hero->m_shootPressed && hero->currentTarget.isEnemy() && EnemyBarShown();
    if ((d.battleTime > kBattleShotEarliest && fighting) || d.battleTime > kBattleShotLatest)
        Shot(d.battleShot, "battle.png");
}

void ResultStep() {
    Director& d = *s_director;
    CSRBattleScreen* screen = UI::CSRBattle.get();
    const bool panel = screen && ((screen->MissionSuccessful && Shown(screen->MissionSuccessful.get())) ||
                                  (screen->MissionFailed && Shown(screen->MissionFailed.get())));
    // A loss is reported only after the death or time-up sequence: until a panel shows or the screen
    // closes (a win without its screen), the result still reads as the battle's default.
    const bool reported = panel || !Shown(screen) || d.phaseTime > kResultTimeout;
    if (!d.resultLogged && reported && d.endedBattle) {
        LogResult(*d.endedBattle);
        d.resultLogged = true;
    }
    if (!panel) {
        if (!Shown(screen)) Enter(Phase::Hub);
        if (d.phaseTime > kResultTimeout) {
            LeaveResult();
            Enter(Phase::Hub);
        }
        return;
    }
    d.panelTime += Time::unscaledDeltaTime;
    if (d.panelTime > kResultShot) Shot(d.resultShot, "result.png");
    if (d.panelTime > kResultLeave) {
        LeaveResult();
        Enter(Phase::Hub);
    }
}

} // namespace

std::string HeadlessPlay::Summary(int number, const std::string& level, const std::string& status, int kills,
                                  float seconds, float healthFraction) {
    char line[256];
    std::snprintf(line, sizeof line, "Battle %d: level %s, %s, %d kills, %.1f s, health %.0f%%", number,
                  level.c_str(), status.c_str(), kills, double(seconds), double(healthFraction * 100));
    return line;
}

void HeadlessPlay::Install(Options options) {
    Uninstall();
    s_director = std::make_unique<Director>();
    s_director->options = std::move(options);
    // After every other after-frame step, so the frame's outcome is settled when the director looks.
    s_director->hook = Application::AddStageHook(Stage::LateUpdate, &HeadlessPlay::Tick, 10000);
    if (s_director->options.clockFollowsFrames) {
        s_director->clockStart = Clock::UtcNow();
        s_director->clockStartTime = Time::unscaledTimeAsDouble;
        Clock::SetFixed(s_director->clockStart);
        // Before anything of the frame reads the time.
        s_director->clockHook = Application::AddStageHook(Stage::Input, &HeadlessPlay::StepClock, -10000);
    }
    Debug::Log("Headless play: the autopilot plays the battles");
}

void HeadlessPlay::Uninstall() {
    if (!s_director) return;
    Application::RemoveStageHook(s_director->hook);
    if (s_director->clockHook) {
        Application::RemoveStageHook(s_director->clockHook);
        Clock::UseSystem();
    }
    s_director.reset();
}

bool HeadlessPlay::installed() {
    return s_director != nullptr;
}

const std::vector<std::string>& HeadlessPlay::summaries() {
    static const std::vector<std::string> none;
    return s_director ? s_director->summaries : none;
}

int HeadlessPlay::battlesWon() {
    return s_director ? s_director->won : 0;
}

void HeadlessPlay::StepClock() {
    const Director& d = *s_director;
    // From the start instant, not by adding frame steps: whole ticks per frame would drift.
    const double seconds = Time::unscaledTimeAsDouble - d.clockStartTime;
    Clock::SetFixed(
        d.clockStart.Add(TimeSpan::FromTicks(std::int64_t(seconds * double(TimeSpan::TicksPerSecond)))));
}

void HeadlessPlay::Tick() {
    Director& d = *s_director;
    d.phaseTime += Time::unscaledDeltaTime;
    BattleScene* battle = RunningBattle();
    // A battle that already ended is only leaving the screen: it is not entered a second time.
    BattleScene* fresh = battle && !battle->runEnded() ? battle : nullptr;

    switch (d.phase) {
    case Phase::Boot:
        return BootStep(fresh);
    case Phase::Hub:
        return HubStep(fresh);
    case Phase::Story:
        return StoryStep(fresh);
    case Phase::StartingBattle:
        return StartingBattleStep(fresh);
    case Phase::Run:
        return RunStep(fresh);
    case Phase::Battle:
        return BattleStep(battle);
    case Phase::Result:
        return ResultStep();
    case Phase::Idle:
        return;
    }
}

} // namespace Grimward
