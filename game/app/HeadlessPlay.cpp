#include "game/app/HeadlessPlay.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/GameState.h"
#include "game/app/HubChores.h"
#include "game/app/PlayerFinger.h"
#include "game/app/PlayerSight.h"
#include "game/app/UI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponSetRequirements.h"
#include "game/arsenal/WeaponStats.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponInfoPopup.h"
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/combat/ui/HealthBar.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/combat/ui/PerkUI.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/foundation/EnergyRefiller.h"
#include "game/foundation/ItemManager.h"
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
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/ui/MapButton.h"
#include "game/story/StoryEngine.h"
#include "game/story/StoryManager.h"
#include "game/story/ui/RichTextTyper.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PopupBase.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialLoadoutPopup.h"
#include "game/ui/TutorialPopup.h"

namespace Grimward {

namespace {

using Sight = PlayerSight;

// Seconds of real (virtual) time the director leaves between its steps, so every picture and panel
// is seen as a player would see it.
constexpr float kHubSettle = 1.5f;        // the hub's counters and panels have come in
constexpr float kBattleStartTimeout = 10; // the battle screen did not open
constexpr float kBattleShotEarliest = 4;  // the fight is under way
constexpr float kBattleShotLatest = 20;
constexpr float kRunStep = 1;        // a player's pace on the run screen, one action a second
constexpr float kNoKill = 120;       // game seconds without a kill: the player gives up and retreats
constexpr float kNoAmmoGiveUp = 10;  // game seconds with every weapon empty and nothing to strike
constexpr float kResultShot = 1.5f;  // the panel has finished coming in
constexpr float kResultLeave = 3;    // then the player taps on
constexpr float kResultTimeout = 12; // a battle that ended without a panel
constexpr float kStoryStep = 1.2f;   // a player reads a line, then taps on
constexpr float kSightEvery = 0.25f; // how often the stall watch looks at the screen
constexpr float kNoticeRead = 0.8f;  // a notice is read, then closed

enum class Phase { Boot, Hub, Story, StartingBattle, Run, Battle, Result };

const char* PhaseName(Phase phase) {
    switch (phase) {
    case Phase::Boot:
        return "boot";
    case Phase::Hub:
        return "hub";
    case Phase::Story:
        return "story";
    case Phase::StartingBattle:
        return "starting a battle";
    case Phase::Run:
        return "run screen";
    case Phase::Battle:
        return "battle";
    case Phase::Result:
        return "result";
    }
    return "?";
}

// What the stall watch compares in a battle.
struct HeroState {
    float health = 0;
    int rounds = 0;
    int kills = 0;
    Vector3 position;
};

struct Director {
    HeadlessPlay::Options options;
    StageHookId hook = 0;
    StageHookId clockHook = 0;
    DateTime clockStart;
    double clockStartTime = 0; // unscaled seconds at the start
    double startTime = 0;      // unscaled seconds at the start, for the progress times
    PlayerFinger finger;
    HubChores chores{finger};
    Phase phase = Phase::Boot;
    float phaseTime = 0;  // unscaled seconds in the phase
    float settleTime = 0; // unscaled seconds the hub has been fully shown
    float battleTime = 0; // game seconds since the battle screen opened
    bool hubShot = false, battleShot = false, resultShot = false, cinematicShot = false, dialogShot = false;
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
    bool retreating = false; // the pause panel is being used to leave the fight
    // The most rounds each carried weapon of the run on screen has held: below that a player restocks.
    const TheHiveGrid* roundsRun = nullptr;
    std::vector<int> mostRounds;
    // A fight was left with every weapon empty: the run's rounds cannot finish it (a retreat keeps
    // them as they were), so the player restocks at an Armory room or leaves the run.
    bool restockOrLeave = false;
    bool finalRoom = false; // the room entered last is the run's final one
    // Runs whose rounds once ran out before their end: there the advised weapon goes in, saving the
    // stronger one's rounds for the final room.
    std::set<std::string> tightRuns;
    int battles = 0, won = 0, lost = 0;
    std::vector<std::string> summaries;
    std::string lastWarning; // the warning of the current streak

    // Failures, each once.
    std::vector<std::string> failures;
    std::set<std::string> failed;
    // The stall watch.
    std::uint64_t sight = 0;
    float sightClock = 0;
    float still = 0;      // unscaled seconds outside a battle with nothing changed
    bool stalled = false; // reported for this stretch
    bool waiting = false; // the player waits on purpose (energy coming back)
    HeroState hero;
    float heroStill = 0; // game seconds in a battle with the hero's state unchanged
    bool heroStalled = false;
    std::map<int, double> progressTimes;
    float noticeTime = 0; // unscaled seconds a notice has been up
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

// What would leave a player stuck: logged as an error with the screens open, and kept for the tests.
void Fail(const std::string& what) {
    Director& d = *s_director;
    if (!d.failed.insert(what).second) return;
    d.failures.push_back(what);
    Debug::LogError("Headless play: " + what + " (" + Sight::ScreenStack() + ")");
    // What the player saw, beside the other pictures.
    if (!d.options.shotsDir.empty())
        FrameRenderer::RequestScreenshot(
            (d.options.shotsDir / ("failure-" + std::to_string(d.failures.size()) + ".png")).string());
}

bool Press(const Component* control, const std::string& what) {
    if (!s_director->finger.Press(control, what)) return false;
    s_director->waiting = false;
    return true;
}

void Enter(Phase phase) {
    s_director->phase = phase;
    s_director->phaseTime = 0;
    s_director->settleTime = 0;
    s_director->waiting = false;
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
    return Sight::Shown(component);
}
bool Shown(const GameObject* go) {
    return Sight::Shown(go);
}

BattleScene* RunningBattle() {
    CSRBattleScreen* screen = UI::CSRBattle.peek();
    if (!Shown(screen) || !screen->battleScene) return nullptr;
    return screen->battleScene.get();
}

bool EnemyBarShown() {
    for (HealthBar* bar : Object::FindObjectsOfType<HealthBar>())
        if (bar->slider && bar->slider->gameObject()->activeInHierarchy()) return true;
    return false;
}

MainDailyActivity* Campaign() {
    return GameState::Activities ? GameState::Activities->campaign.get() : nullptr;
}

StoryManager* Story() {
    return GameState::ME ? GameState::ME->storyManager.get() : nullptr;
}

bool StoryPlaying() {
    StoryManager* story = Story();
    return story && story->currentQuest();
}

// The story has the screen: a quest's dialog is up, or a quest runs and the hub is not in front with its
// interface. While the player is on an errand away from the hub, only a dialog or a tutorial tap
// takes it back.
Component* TutorialTap(std::string& what);
bool StoryTakesOver(bool onErrand) {
    if (!StoryPlaying()) return false;
    if (StoryDialogPopup* dialog = UI::StoryDialog.peek(); dialog && dialog->shown()) return true;
    std::string what;
    if (onErrand) return TutorialTap(what) != nullptr;
    return !UI::Main || !UI::Main->isCurrent() || !UI::Main->interfaceShown() || TutorialTap(what);
}

TheHiveCombatScreen* RunScreen() {
    TheHiveCombatScreen* run = UI::TheHive.peek();
    return Shown(run) ? run : nullptr;
}

MainMenuButton* MenuEntry(std::string_view words) {
    if (!UI::MainMenu) return nullptr;
    for (const auto& button : UI::MainMenu->buttons)
        if (button && button->label && button->label->text == words) return button.get();
    return nullptr;
}

// One tap on the way back to the hub: the close of what is on top, the screen's BACK, the menu's HUB.
bool TapTowardsHub() {
    if (Button* close = Sight::CloseOnTop()) return Press(close, "the close of what is on top");
    if (Button* back = Sight::BackOfScreen()) return Press(back, "BACK");
    if (MainMenuButton* hub = MenuEntry("HUB"); hub && Sight::Usable(hub))
        return Press(hub, "the menu's HUB");
    return false;
}

// A notice that only wants reading (rewards received, a level up) is closed once it has been seen.
// What closes the notice on screen, if one is up: a reward or level-up notice's OK, the weapon summary
// or the new weapon's card of the shipments (a tap anywhere on them).
Button* NoticeClose() {
    if (Sight::NoticeShown()) return Sight::CloseOnTop();
    if (WeaponInfoPopup* summary = UI::WeaponInfo.peek(); summary && Shown(summary))
        return summary->GetComponent<Button>();
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.peek());
        summon && Shown(summon) && Shown(summon->weaponCard.get()))
        return summon->weaponCard->GetComponent<Button>();
    return nullptr;
}

bool AcknowledgeNotice() {
    Director& d = *s_director;
    Button* close = NoticeClose();
    if (!close) {
        d.noticeTime = 0;
        return false;
    }
    d.noticeTime += Time::unscaledDeltaTime;
    if (d.noticeTime < kNoticeRead) return true;
    d.noticeTime = 0;
    Press(close, "the notice's close");
    return true;
}

// --- the stall watch ----------------------------------------------------------------------------

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
}
std::uint64_t Mix(std::uint64_t h, const void* p) {
    return Mix(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(p)));
}

// Everything a player would notice change outside a battle: the screen and what is on top of it,
// popups, the story's place and its typing, the inventory, the weapons, the campaign and the run.
std::uint64_t SeenNow() {
    std::uint64_t h = Mix(0, ScreenBase::currentScreen());
    h = Mix(h, ScreenBase::nextScreen());
    const Vector2 middle(float(Screen::width) / 2, float(Screen::height) / 2);
    h = Mix(h, PlayerFinger::TopAt(middle));
    for (const PopupBase* popup : Object::FindObjectsOfType<PopupBase>())
        if (Shown(popup)) h = Mix(h, popup);
    if (StoryManager* story = Story()) {
        h = Mix(h, story->currentQuest().get());
        if (story->storyEngine) h = Mix(h, std::uint64_t(story->storyEngine->currentShotIndex() + 1));
    }
    if (StoryDialogPopup* dialog = UI::StoryDialog.peek();
        dialog && dialog->shown() && dialog->dialogLine && dialog->dialogLine->label)
        h = Mix(h, std::uint64_t(dialog->dialogLine->label->text.size()));
    if (GameState::profile && GameState::profile->inventory)
        for (const auto& [type, amount] : *GameState::profile->inventory)
            h = Mix(h, std::uint64_t(std::uint32_t(amount)));
    h = Mix(h, std::uint64_t(WeaponManager::ALL.size()));
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon) h = Mix(h, std::uint64_t(weapon->level.level()));
    if (MainDailyActivity* campaign = Campaign()) h = Mix(h, std::uint64_t(campaign->totalCompletedLevels()));
    if (TheHiveCombatScreen* run = RunScreen(); run && run->grid()) {
        h = Mix(h, run->grid().get());
        h = Mix(h, std::uint64_t(run->grid()->completedHexCount()));
    }
    if (UI::Main) h = Mix(h, std::uint64_t(UI::Main->interfaceShown()));
    return h;
}

HeroState HeroNow(BattleScene& battle) {
    HeroState state;
    state.kills = battle.results.enemiesKilled;
    Hero* hero = battle.hero.get();
    if (!hero) return state;
    state.position = hero->transform()->position();
    if (const Damageable* health = hero->damageable()) state.health = health->health();
    if (const HeroWeaponManager* weapons = hero->weaponManager.get())
        for (int slot = 0; slot < HeroWeaponManager::kSlots; ++slot)
            if (const RangedWeapon* weapon = weapons->weapon(slot)) state.rounds += weapon->remainingAmmo();
    return state;
}

void RetreatFromBattle();

// The animator state an object stands in, among the hero's and enemies' state names.
std::string StateOf(const Animator* animator) {
    if (!animator) return "?";
    static const char* const kStates[] = {
        "Idle",      "Run",        "Shoot",         "Melee",       "SlideMelee",     "Slide",
        "Dodge",     "GloryKill",  "GloryKillDown", "Pushed",      "ChangeWeapon",   "Cover",
        "CoverMove", "CoverShoot", "ShootToCover",  "Dead",        "LevelCompleted", "Eat",
        "GetUp",     "Hit",        "KnockedDown",   "MeleeAttack", "Teleport",       "Think",
        "Wait",      "Walk",       "Attack",        "Shot",        "Reload"};
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    for (const char* name : kStates)
        if (state.IsName(name)) return name;
    return "?";
}

// The hero, its autopilot and the enemies still up, for a stalled battle's report.
std::string BattleReport(BattleScene& battle) {
    char text[160];
    std::string report;
    Hero* hero = battle.hero.get();
    const Vector3 at = hero ? hero->transform()->position() : Vector3::zero;
    std::snprintf(text, sizeof text, "hero at (%.1f, %.1f, %.1f)", double(at.x), double(at.y), double(at.z));
    report = text;
    if (const AutoRunner* brain = battle.autoRunner.get())
        report += std::string(", autopilot ") + (brain->autoplay() ? "on" : "off") + " deciding " +
                  (brain->decision().empty() ? std::string("nothing") : brain->decision());
    if (hero)
        report +=
            ", hero " + StateOf(hero->m_animator.get()) + (hero->controlsLocked ? " (controls locked)" : "");
    if (hero && hero->currentTarget.isEnemy()) {
        std::snprintf(text, sizeof text, ", target at %.1f m, %.0f degrees off",
                      double(hero->currentTarget.distance()), double(hero->currentTarget.angle()));
        report += text;
    }
    if (const RangedWeapon* weapon =
            hero && hero->weaponManager ? hero->weaponManager->currentWeapon() : nullptr) {
        std::snprintf(text, sizeof text, ", weapon range %.0f (from %.0f)%s", double(weapon->range),
                      double(weapon->minrange), hero->m_shootPressed ? ", firing" : "");
        report += text;
    }
    int up = 0;
    for (const Enemy* enemy : Object::FindObjectsOfType<Enemy>())
        if (!enemy->isDead()) {
            const Vector3 e = enemy->transform()->position();
            if (++up <= 4) {
                std::snprintf(text, sizeof text, ", %s %s at (%.1f, %.1f, %.1f)",
                              enemy->gameObject()->name.c_str(), StateOf(enemy->animator.get()).c_str(),
                              double(e.x), double(e.y), double(e.z));
                report += text;
            }
        }
    return report + ", " + std::to_string(up) + " enemies up";
}

// Outside a battle: nothing changed for kStallSeconds though the player was not waiting on purpose.
// In a battle: the hero's health, rounds, kills and place stayed the same for kBattleStallSeconds.
void WatchForStall(BattleScene* battle) {
    Director& d = *s_director;
    if (battle && d.phase == Phase::Battle) {
        d.still = 0;
        const HeroState now = HeroNow(*battle);
        const HeroState& was = d.hero;
        const bool same = now.health == was.health && now.rounds == was.rounds && now.kills == was.kills &&
                          Vector3::Distance(now.position, was.position) < 0.05f;
        d.hero = now;
        if (!same) {
            d.heroStill = 0;
            d.heroStalled = false;
            return;
        }
        d.heroStill += Time::deltaTime;
        if (d.heroStill > HeadlessPlay::kBattleStallSeconds && !d.heroStalled) {
            d.heroStalled = true;
            const std::string level = battle->level() ? battle->level()->uid : std::string("?");
            Fail("the battle of " + level + " stalled: health, rounds, kills and place unchanged for " +
                 std::to_string(int(HeadlessPlay::kBattleStallSeconds)) + " s; " + BattleReport(*battle));
            RetreatFromBattle();
        }
        return;
    }
    d.heroStill = 0;
    d.sightClock += Time::unscaledDeltaTime;
    if (d.sightClock < kSightEvery) return;
    const float elapsed = d.sightClock;
    d.sightClock = 0;
    const std::uint64_t now = SeenNow();
    if (now != d.sight || d.waiting) {
        d.sight = now;
        d.still = 0;
        d.stalled = false;
        return;
    }
    d.still += elapsed;
    if (d.still > HeadlessPlay::kStallSeconds && !d.stalled) {
        d.stalled = true;
        Fail(std::string("stalled on the ") + PhaseName(d.phase) + ": nothing on screen changed for " +
             std::to_string(int(HeadlessPlay::kStallSeconds)) + " s");
        // A player would try the way back home.
        d.chores.Abort();
        TapTowardsHub();
    }
}

void RecordProgress() {
    Director& d = *s_director;
    MainDailyActivity* campaign = Campaign();
    if (!campaign) return;
    const int progress = campaign->totalCompletedLevels();
    if (d.progressTimes.count(progress)) return;
    d.progressTimes[progress] = Time::unscaledTimeAsDouble - d.startTime;
    if (progress > 0) {
        char line[128];
        std::snprintf(line, sizeof line, "Headless play: campaign progress %d at %.0f s", progress,
                      d.progressTimes[progress]);
        Debug::Log(line);
    }
}

// --- battles ------------------------------------------------------------------------------------

void KeepAutoplayOn(BattleScene& battle) {
    AutoRunner* brain = battle.autoRunner.get();
    if (!brain || brain->autoplay() || s_director->finger.busy()) return;
    // The player taps the HUD's AUTO toggle.
    if (battle.hud && Sight::Usable(battle.hud->autoToggle.get()))
        Press(battle.hud->autoToggle.get(), "AUTO");
}

// The player pauses and taps RETREAT.
void RetreatFromBattle() {
    Director& d = *s_director;
    CSRBattleScreen* screen = UI::CSRBattle.peek();
    BattleScene* battle = RunningBattle();
    if (!screen || !battle || d.finger.busy()) return;
    d.retreating = true;
    if (Shown(screen->PauseScreen.get())) {
        Press(Sight::Labelled(screen->PauseScreen.get(), "RETREAT"), "RETREAT");
        return;
    }
    if (battle->hud) Press(Sight::Labelled(battle->hud.get(), "II"), "the pause button");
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
    if (r.status == MissionStatus::Win)
        ++d.won;
    else
        ++d.lost;
    const Damageable* health = battle.hero ? battle.hero->damageable() : nullptr;
    const float fraction = health && health->maxHealth() > 0 ? r.health / health->maxHealth() : 0.0f;
    d.summaries.push_back(
        HeadlessPlay::Summary(d.battles, level, ToString(r.status), r.enemiesKilled, d.battleTime, fraction));
    Debug::Log(d.summaries.back());
}

// The result panel's way on: CONTINUE under a victory, LEAVE under a defeat.
bool LeaveResult() {
    CSRBattleScreen* screen = UI::CSRBattle.peek();
    if (!screen) return false;
    if (Shown(screen->MissionFailed.get()))
        return Press(Sight::Labelled(screen->MissionFailed.get(), "LEAVE"), "LEAVE");
    if (Shown(screen->MissionSuccessful.get()))
        return Press(Sight::Labelled(screen->MissionSuccessful.get(), "CONTINUE"), "CONTINUE");
    return false;
}

// --- the story ----------------------------------------------------------------------------------

// The story's weapon page: one level-up under its hint, then the close hint (or the page's BACK when the
// level-up cannot be paid).
bool PlayWeaponPageLesson() {
    WeaponUpgradeScreen* page = UI::WeaponUpgrade.peek();
    Tutorial* tut = UI::Tutorial.peek();
    if (!page || !Shown(page) || !tut) return false;
    if (tut->WeaponCloseAll && tut->WeaponCloseAll->activeInHierarchy()) {
        if (Button* close = tut->WeaponCloseAll->GetComponent<Button>())
            return Press(close, "the hint back to the base");
    }
    if (!tut->WeaponUpgrade || !tut->WeaponUpgrade->activeInHierarchy()) return false;
    WeaponLevelManagerUI* tab = page->weaponLevelManager.get();
    Button* upgrade = tab && tab->upgradeButton ? tab->upgradeButton->GetComponent<Button>() : nullptr;
    if (s_director->pageTaps < 2 && Sight::Usable(upgrade) && Press(upgrade, "UPGRADE LEVEL")) {
        ++s_director->pageTaps;
        return true;
    }
    return Press(page->backButton.get(), "BACK");
}

// What the tutorial overlay asks the player to tap, if anything: the first-reward screen, a panel that
// asks for a tap, a bubble's OK, a pointer (a button itself), or the bottom bar's highlighted entry.
Component* TutorialTap(std::string& what) {
    if (Tutorial* tut = UI::Tutorial.peek()) {
        if (Button* take = Sight::AnyButton(tut->FirstRewardScreen.get())) {
            what = "TAKE";
            return take;
        }
        for (TutorialLoadoutPopup* panel : tut->gameObject()->GetComponentsInChildren<TutorialLoadoutPopup>())
            if (Shown(panel) && panel->onTap) {
                what = "the tutorial panel";
                return panel;
            }
        for (TutorialPopup* bubble : tut->gameObject()->GetComponentsInChildren<TutorialPopup>())
            if (Shown(bubble) && Sight::Usable(bubble->button.get())) {
                what = "the OK of " + bubble->gameObject()->name;
                return bubble->button.get();
            }
        // The story's pointers: whichever is shown names what to tap, and is a button itself.
        for (Button* pointer : tut->gameObject()->GetComponentsInChildren<Button>())
            if (Sight::Usable(pointer) && pointer->gameObject()->parent() == tut->gameObject() &&
                !pointer->GetComponent<TutorialLoadoutPopup>()) {
                what = "the pointer " + pointer->gameObject()->name;
                return pointer;
            }
    }
    // The bottom bar's tutorial: only the highlighted entry takes a tap.
    if (MainMenuButton* entry = MainMenuButton::tutorialButton.get(); entry && Shown(entry)) {
        what = "the highlighted menu entry";
        return entry;
    }
    return nullptr;
}

bool PlayTutorialOverlay() {
    std::string what;
    Component* target = TutorialTap(what);
    return target && Press(target, what);
}

// One tap of a player following the story: the weapon summary, the weapon page's lesson, the dialog's
// first answer once its line is typed, the tutorial overlay, or the shipments tutorial.
bool PlayStory() {
    // The weapon summary sits over everything; a tap anywhere closes it.
    if (WeaponInfoPopup* summary = UI::WeaponInfo.peek(); summary && Shown(summary))
        if (Button* tap = summary->gameObject()->GetComponent<Button>())
            return Press(tap, "the weapon summary");
    if (PlayWeaponPageLesson()) return true;
    StoryDialogPopup* dialog = UI::StoryDialog.peek();
    if (dialog && dialog->shown()) {
        if (dialog->dialogLine && dialog->dialogLine->IsSkippable()) return true; // still typing
        for (Button* button :
             {dialog->ReplyButton1.get(), dialog->ActionButton1.get(), dialog->ActionButton2.get()})
            if (Sight::Usable(button)) return Press(button, "the dialog's answer");
    }
    if (PlayTutorialOverlay()) return true;
    // The world map opened by a quest with one site lit: that site.
    if (auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.peek()); map && map->isCurrent())
        for (MapButton* site :
             {map->home.get(), map->tower.get(), map->vivadovi.get(), map->challenges.get()})
            if (Shown(site) && site->tapsEnabled() && Shown(site->highlight.get()))
                return Press(site, "the lit site " + site->gameObject()->parent()->name);
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.peek()); summon && Shown(summon)) {
        if (Button* open = Sight::AnyButton(summon->tutorialOpenUI.get())) return Press(open, "OPEN");
        if (summon->weaponCard && summon->weaponCard->activeInHierarchy())
            return Press(summon->weaponCard->GetComponent<Button>(), "the new weapon's card");
        if (Button* close = Sight::AnyButton(summon->tutorialCloseUI.get())) return Press(close, "CONTINUE");
    }
    return false;
}

// Pictures of a set alone and of a line half typed over it.
void StoryShots() {
    Director& d = *s_director;
    StoryDialogPopup* dialog = UI::StoryDialog.peek();
    const bool typing = dialog && dialog->shown() && dialog->dialogLine && dialog->dialogLine->IsSkippable();
    if (typing && dialog->dialogLine->label &&
        dialog->dialogLine->label->text.size() * 2 > dialog->message.size() / 2 + 8)
        Shot(d.dialogShot, "dialog.png");
    if (!typing && !(dialog && dialog->shown()) && d.phaseTime > 2) Shot(d.cinematicShot, "cinematic.png");
}

// --- the run screen -----------------------------------------------------------------------------

bool PopupShown(const Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}
template <class T> bool PopupShown(const Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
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

// The run's start: the slots keep the weapons a player carried last time; an empty slot is tapped and
// takes, in the picker, the first owned weapon that fits it and is not carried yet. With every slot a
// player can fill filled, DEPLOY.
bool PlayWeaponPick(TheHiveCombatScreen& run, const TheHiveCombatManager* state) {
    HexCombatSelectWeapon& pick = *run.weaponSelectionPopup;
    const WeaponSetRequirements* rules = state ? &state->weaponRequirements : nullptr;
    auto fits = [rules](std::size_t i, const std::shared_ptr<Weapon>& weapon) {
        return weapon &&
               (!rules || int(i) >= rules->weaponsCount() || (*rules)[int(i)].RequirementMet(weapon));
    };
    std::vector<std::shared_ptr<Weapon>> carried;
    for (const auto& slot : pick.slot)
        if (slot && slot->equippedWeapon()) carried.push_back(slot->equippedWeapon());
    auto spare = [&](std::size_t i) -> std::shared_ptr<Weapon> {
        for (const auto& weapon : WeaponManager::ALL)
            if (fits(i, weapon) && std::find(carried.begin(), carried.end(), weapon) == carried.end())
                return weapon;
        return nullptr;
    };
    // The picker is open: its card of the weapon wanted.
    if (WeaponPicker* picker =
            pick.slot.empty() || !pick.slot[0] ? nullptr : pick.slot[0]->weaponPicker.get();
        picker && Shown(picker)) {
        if (picker->closing()) return true;
        std::shared_ptr<Weapon> wanted;
        for (std::size_t i = 0; i < pick.slot.size() && !wanted; ++i)
            if (pick.slot[i] && !pick.slot[i]->equippedWeapon()) wanted = spare(i);
        // The list keeps objects only for the cards in view: a card further on is found in the list's
        // order, scrolled to from its cell, and pressed on the view it is drawn on.
        WeaponCard* card = nullptr;
        if (picker->weaponList)
            for (WeaponCard* c : picker->weaponList->shown())
                if (c->weapon() && (c->weapon() == wanted || (!wanted && !card))) card = c;
        if (!card) return Press(Sight::CloseOnTop(), "the picker's close");
        if (!Shown(card) || !card->button()) picker->weaponList->PutOnCell(*card);
        if (s_director->finger.Reveal(*card)) return true;
        return Press(card->button(), "the card of " + card->weapon()->name);
    }
    for (std::size_t i = 0; i < pick.slot.size(); ++i) {
        HexCombatSelectWeaponSlot* slot = pick.slot[i].get();
        if (!slot || !Shown(slot) || slot->equippedWeapon() || !spare(i)) continue;
        return Press(slot->slotButton.get(), "an empty weapon slot");
    }
    // With nothing to carry a tap on DEPLOY only raises a warning toast.
    if (carried.empty()) return false;
    return Press(Sight::Labelled(&pick, "DEPLOY"), "DEPLOY");
}

// The room's briefing: the weapon chosen for the room, then DEPLOY; CANCEL when no weapon has rounds.
bool PlayBriefing(TheHiveCombatScreen& run, const TheHiveCombatManager* state) {
    EnterHexCombatPopup& briefing = *run.enterCombatPopup;
    const bool tight = run.grid() && s_director->tightRuns.count(run.grid()->uid) > 0;
    WeaponCard* choice = state ? BriefingChoice(briefing, *state, s_director->finalRoom, tight) : nullptr;
    // Deploying an empty weapon only says "No ammo.": back to the map to restock or leave.
    if (!choice) return Press(Sight::Labelled(&briefing, "CANCEL"), "CANCEL");
    if (briefing.selectedCard() != choice) return Press(choice, "the card of " + choice->weapon()->name);
    if (!Press(Sight::Labelled(&briefing, "DEPLOY"), "DEPLOY")) return false;
    s_director->chores.Used(choice->weapon());
    return true;
}

// A perk: the first card, then TAKE where the popup asks for it.
bool PlayPerks(TheHiveCombatScreen& run) {
    PerkSelectionPopup* popup = run.perkSelectionPopup.get();
    PerkListUI* list = nullptr;
    Button* take = nullptr;
    if (auto* alt = dynamic_cast<PerkSelectionPopupAlt*>(popup)) list = alt->perkList.get();
    if (auto* basic = dynamic_cast<PerkSelectionPopupBasic*>(popup)) {
        list = basic->perkList.get();
        take = basic->PickPerkButton.get();
    }
    if (Sight::Usable(take) && list && list->GetSelectedPerk()) return Press(take, "TAKE");
    if (!list || list->content.empty() || !list->content[0]) return false;
    return Press(list->content[0].get(), "a perk");
}

// Whether the crystals pay for the next energy refill.
bool RefillAffordable() {
    const ItemManager* inventory = GameState::profile ? GameState::profile->inventory.get() : nullptr;
    const int price =
        GameState::EnergyRefiller ? GameState::EnergyRefiller->refillPrice().AmountOf(ItemType::crystals) : 0;
    return inventory && price > 0 && inventory->AmountOf(ItemType::crystals) >= price;
}

// Out of energy on the map: a player with the crystals for a refill enters the room anyway and
// takes the refill it is offered; without them it waits for the energy to come back.
bool OutOfEnergy(HiveHexUI& room) {
    Director& d = *s_director;
    if (RefillAffordable()) return d.finger.DragIntoView(room) || Press(&room, "a room of the map");
    Warn("Headless play: out of energy, waiting on the run screen for it");
    d.waiting = true;
    return true;
}

// One action on the run screen, as a player would take it: pick weapons, take a weapon with rounds into
// a briefed room, take a perk, read an Armory or Loot room, close a finished run, enter the next room,
// or leave a run that cannot go on. False when the run screen offers nothing to do.
bool PlayRunScreen(TheHiveCombatScreen& run) {
    if (PlayTutorialOverlay()) return true;
    // The energy offer raised by a room entered without energy.
    if (PurchaseEnergyPopup* offer = UI::PurchaseEnergy.peek(); offer && Shown(offer))
        return RefillAffordable() ? Press(Sight::Labelled(offer, "REFILL"), "REFILL")
                                  : Press(Sight::Labelled(offer, "LATER"), "LATER");
    const TheHiveCombatManager* state = RunState(run);
    // The run's weapons are the ones to level between runs, however they were picked.
    if (state && state->equippedWeapons) {
        std::vector<std::shared_ptr<Weapon>> carried;
        for (const auto& weapon : *state->equippedWeapons)
            if (weapon) carried.push_back(weapon);
        if (!carried.empty()) s_director->chores.Carry(std::move(carried));
    }
    if (PopupShown(run.weaponSelectionPopup)) return PlayWeaponPick(run, state);
    if (PopupShown(run.enterCombatPopup)) return PlayBriefing(run, state);
    if (PopupShown(run.perkSelectionPopup)) return PlayPerks(run);
    if (PopupShown(run.armoryPopup))
        return Press(Sight::Labelled(run.armoryPopup.get(), "CONTINUE"), "CONTINUE");
    if (PopupShown(run.lootPopup)) {
        HiveLootSpinPopup& loot = *run.lootPopup;
        if (Button* next = Sight::Labelled(loot.gameObject(), "CONTINUE")) return Press(next, "CONTINUE");
        for (const auto& spin : loot.spins)
            if (spin && Shown(spin.get()) && !spin->opened()) return Press(spin.get(), "a loot card");
        return true;
    }
    if (PopupShown(run.completedPopup)) {
        // A rank reached with the run's experience is shown first.
        if (Button* promoted = Sight::Labelled(run.completedPopup.get(), "OK")) return Press(promoted, "OK");
        return Press(Sight::Labelled(run.completedPopup.get(), "CONTINUE"), "CONTINUE");
    }
    if (PopupShown(run.failedPopup)) return Press(Sight::Labelled(run.failedPopup.get(), "LEAVE"), "LEAVE");
    if (PopupShown(run.exitPopup)) return Press(Sight::Labelled(run.exitPopup.get(), "LEAVE"), "LEAVE");
    if (!run.hiveGrid) return true;
    Director& d = *s_director;
    const bool needRounds = (state && !RunHasRounds(*state)) || d.restockOrLeave;
    const bool shortOfRounds = state && ShortOfRounds(run, *state);
    HiveHexUI* room = NextRoom(run, needRounds, shortOfRounds);
    if (room && !run.roomEnterCost.chargeAvailable()) return OutOfEnergy(*room);
    d.restockOrLeave = false;
    if (room) {
        // A room beyond the edge of the view: the player drags the map to it first.
        if (d.finger.DragIntoView(*room)) return true;
        d.finalRoom = room->hex()->type == HiveHexType::Boss;
        return Press(room, "a room of the map");
    }
    // No Armory within reach: the player leaves and starts afresh.
    if (needRounds) return Press(Sight::Labelled(&run, "LEAVE"), "LEAVE");
    return true;
}

// --- the phases ---------------------------------------------------------------------------------

// A battle screen opened with a fight not yet over: its counters start from nothing.
void EnterBattle() {
    Director& d = *s_director;
    d.battleTime = d.sinceKill = d.emptyHanded = d.heroStill = 0;
    d.heroStalled = false;
    d.retreating = false;
    d.lastKills = 0;
    d.lastWarning.clear();
    d.chores.Abort();
    if (BattleScene* battle = RunningBattle()) d.hero = HeroNow(*battle);
    Enter(Phase::Battle);
}

void BootStep(BattleScene* fresh) {
    if (fresh) {
        // The opening story battle started by itself.
        EnterBattle();
    } else if (RunScreen()) {
        Enter(Phase::Run);
    } else if (Shown(UI::Main.peek()) || !s_director->options.startFromHub) {
        Enter(Phase::Hub);
    }
}

// Until the hub has stood still for a while: true while the director still waits on it. A screen the
// way back led to (a run left from the crate screen returns there) stays in front of the hub: the player
// taps its way home.
bool HubSettling() {
    Director& d = *s_director;
    d.settleTime = Sight::HubSettled() ? d.settleTime + Time::unscaledDeltaTime : 0;
    if (d.settleTime >= kHubSettle) return false;
    if (UI::Main && !Sight::HubSettled() && d.phaseTime > kHubSettle + kHubSettle && !d.finger.busy() &&
        (!ScreenBase::nextScreen() || ScreenBase::nextScreen() == ScreenBase::currentScreen())) {
        d.phaseTime = kHubSettle; // a tap a second and a half
        TapTowardsHub();
    }
    return true;
}

// Taps the hub's next step: the next mission, or the next act once an act is done.
void StartNextStep() {
    MainScreen* hub = UI::Main.peek();
    if (!hub) return;
    for (Button* next : {hub->NextMissionButton.get(), hub->NextActButton.get()})
        if (Sight::Usable(next)) {
            const bool act = next == hub->NextActButton.get();
            if (!Press(next, act ? "NEXT ACT" : "NEXT MISSION")) return;
            // A new act only brings the next mission's button back.
            return Enter(act ? Phase::Hub : Phase::StartingBattle);
        }
}

void HubStep(BattleScene* fresh) {
    Director& d = *s_director;
    if (fresh) return EnterBattle();
    if (RunScreen() && !d.chores.busy()) return Enter(Phase::Run);
    if (StoryTakesOver(d.chores.busy())) {
        d.chores.Abort();
        return Enter(Phase::Story);
    }
    if (!d.options.startFromHub) return;
    if (d.chores.busy()) {
        d.chores.Step();
        return;
    }
    if (HubSettling()) return;
    if (!d.hubShot) {
        // The picture is drawn at the end of this frame: a press now would dim it with the screen fade.
        // Without pictures the director waits the same frame.
        return Shot(d.hubShot, "hub.png");
    }
    // What the story left on the hub for the player to tap (a bubble, the bar's highlighted entry).
    if (PlayTutorialOverlay()) return;
    // Something over the hub is closed first; what cannot be closed takes the taps that follow, and
    // they tell of it.
    if (!Sight::HubClear() && TapTowardsHub()) return;
    if (d.chores.StartNext()) return;
    StartNextStep();
}

void StoryStep(BattleScene* fresh) {
    Director& d = *s_director;
    if (fresh) return EnterBattle();
    if (RunScreen()) return Enter(Phase::Run);
    if (!StoryTakesOver(false)) return Enter(Phase::Hub);
    StoryShots();
    d.settleTime += Time::unscaledDeltaTime;
    if (d.settleTime >= kStoryStep) {
        d.settleTime = 0;
        PlayStory();
    }
}

void StartingBattleStep(BattleScene* fresh) {
    if (RunScreen() && !fresh) return Enter(Phase::Run);
    if (fresh) {
        EnterBattle();
    } else if (s_director->phaseTime > kBattleStartTimeout) {
        Fail("NEXT MISSION led to no battle and no run");
        Enter(Phase::Hub);
    }
}

void RunStep(BattleScene* fresh) {
    Director& d = *s_director;
    if (fresh) return EnterBattle();
    TheHiveCombatScreen* run = RunScreen();
    if (!run) return Enter(Phase::Hub);
    if (StoryPlaying() && !run->isCurrent()) return Enter(Phase::Story);
    d.settleTime += Time::unscaledDeltaTime;
    if (d.settleTime < kRunStep) return;
    d.settleTime = 0;
    // Nothing to tap yet (a popup still coming in) is only a wait: the stall watch judges a long one.
    PlayRunScreen(*run);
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

// A player retreats from a fight that cannot go on.
void RetreatIfStuck() {
    Director& d = *s_director;
    if (d.retreating) return RetreatFromBattle();
    if (d.emptyHanded > kNoAmmoGiveUp) {
        Warn("Headless play: every weapon is empty and no enemy comes within reach, retreating");
        d.restockOrLeave = true;
        if (auto* run = UI::TheHive.peek(); run && run->grid()) d.tightRuns.insert(run->grid()->uid);
        return RetreatFromBattle();
    }
    if (d.sinceKill > kNoKill) {
        Warn("Headless play: no kill for " + std::to_string(int(kNoKill)) + " s, retreating");
        RetreatFromBattle();
    }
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
    RetreatIfStuck();
    Hero* hero = battle->hero.get();
    // A fight worth a picture: the hero fires at an enemy and some enemy already shows its bar.
    const bool fighting = hero && hero->m_shootPressed && hero->currentTarget.isEnemy() && EnemyBarShown();
    if ((d.battleTime > kBattleShotEarliest && fighting) || d.battleTime > kBattleShotLatest)
        Shot(d.battleShot, "battle.png");
}

void ResultStep() {
    Director& d = *s_director;
    CSRBattleScreen* screen = UI::CSRBattle.peek();
    const bool panel =
        screen && (Shown(screen->MissionSuccessful.get()) || Shown(screen->MissionFailed.get()));
    // A loss is reported only after the death or time-up sequence: until a panel shows or the screen
    // closes (a win without its screen), the result still reads as the battle's default.
    const bool reported = panel || !Shown(screen) || d.phaseTime > kResultTimeout;
    if (!d.resultLogged && reported && d.endedBattle) {
        LogResult(*d.endedBattle);
        d.resultLogged = true;
    }
    if (!panel) {
        if (!Shown(screen)) return Enter(Phase::Hub);
        if (d.phaseTime > kResultTimeout) {
            Fail("a battle ended without a result panel and its screen stayed");
            Enter(Phase::Hub);
        }
        return;
    }
    d.panelTime += Time::unscaledDeltaTime;
    if (d.panelTime > kResultShot) Shot(d.resultShot, "result.png");
    if (d.panelTime > kResultLeave && !d.finger.busy() && LeaveResult()) Enter(Phase::Hub);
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
    Director& d = *s_director;
    d.options = std::move(options);
    d.startTime = Time::unscaledTimeAsDouble;
    d.finger.onFailure = Fail;
    d.chores.onFailure = Fail;
    // After every other after-frame step, so the frame's outcome is settled when the director looks.
    d.hook = Application::AddStageHook(Stage::LateUpdate, &HeadlessPlay::Tick, 10000);
    if (d.options.clockFollowsFrames) {
        d.clockStart = Clock::UtcNow();
        d.clockStartTime = Time::unscaledTimeAsDouble;
        Clock::SetFixed(d.clockStart);
        // Before anything of the frame reads the time.
        d.clockHook = Application::AddStageHook(Stage::Input, &HeadlessPlay::StepClock, -10000);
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

int HeadlessPlay::battlesLost() {
    return s_director ? s_director->lost : 0;
}

const std::vector<std::string>& HeadlessPlay::failures() {
    static const std::vector<std::string> none;
    return s_director ? s_director->failures : none;
}

const std::set<std::string>& HeadlessPlay::opened() {
    static const std::set<std::string> none;
    return s_director ? s_director->chores.opened() : none;
}

const std::map<int, double>& HeadlessPlay::progressTimes() {
    static const std::map<int, double> none;
    return s_director ? s_director->progressTimes : none;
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
    d.finger.Update();
    BattleScene* battle = RunningBattle();
    // A battle that already ended is only leaving the screen: it is not entered a second time.
    BattleScene* fresh = battle && !battle->runEnded() ? battle : nullptr;
    RecordProgress();
    WatchForStall(battle);
    if (d.finger.busy() && d.phase != Phase::Battle) return;
    if (d.phase != Phase::Battle && AcknowledgeNotice()) return;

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
    }
}

} // namespace Grimward
