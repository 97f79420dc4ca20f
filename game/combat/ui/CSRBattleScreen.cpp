/*
 * Carries a battle from its settings to its result. Show stores the loadout in m_settings and
 * opens the screen, Init starts the BattleScene from those settings, and LevelCompleted tracks,
 * rewards and reports the outcome before a result screen appears. A replay either restarts in
 * place through Dispose and Init or goes through the planning screen, whose callback asks the
 * activity to start the level. Init does nothing without a level, and Pause holds the global
 * Time::timeScale at 0 until Resume runs.
 */
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/missions/activities/Operative.h"

#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/ui/CombatFPScounter.h"
#include "game/combat/ui/Hud.h"
#include "game/combat/ui/MissionFailedScreen.h"
#include "game/combat/ui/MissionSuccessfulScreen.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/SaveDocument.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/Level.h"
#include "game/app/UI.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <map>

namespace Grimward {

void CSRBattleScreen::Show(std::shared_ptr<Level> level, const WeaponSet& weapons,
                           CombatActivity* combatActivity) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->level = std::move(level);
    // The set is copied, so replacing the caller's slots afterwards does not change this battle's
    // loadout.
    m_settings->weaponSet = std::make_shared<WeaponSet>(weapons);
    m_combatActivity = combatActivity;
    // Comes last because Init reads the level and weapons from m_settings.
    ShowThisScreen();
}

std::vector<std::shared_ptr<Weapon>> CSRBattleScreen::SettingsWeapons() const {
    std::vector<std::shared_ptr<Weapon>> list;
    if (m_settings && m_settings->weaponSet) {
        const auto array = m_settings->weaponSet->ToArray();
        list.assign(array.begin(), array.end());
    }
    return list;
}

void CSRBattleScreen::BindSaveSection(SaveDocument& document) {
    // One binding per document is enough, so a repeated call leaves the existing one in place.
    if (document.IsBound("combat")) return;
    // The callbacks hold a Ref and test it before use: without the screen, saving yields an empty
    // object and loading does nothing.
    Ref<CSRBattleScreen> self = this;
    document.Bind(
        "combat", [self] { return self ? self->GetObjectJSON() : JSONNode::Object(); },
        [self](const JSONNode& node) {
            if (self) self->LoadObjectFromJSON(node);
        });
}

void CSRBattleScreen::Init() {
    // Taken from the settings each time, so a restart through Dispose and Init finds the same
    // level again.
    m_level = m_settings ? m_settings->level : nullptr;
    if (!m_level) return;
    if (battleWorld) battleWorld->SetActive(true);
    if (MissionSuccessful) MissionSuccessful->gameObject()->SetActive(false);
    if (MissionFailed) MissionFailed->gameObject()->SetActive(false);
    if (PauseScreen) PauseScreen->SetActive(false);
    m_paused = false;
    if (FPScounter) FPScounter->StartCounter();
    // An operative brings its own two weapons; the results and analytics name them too.
    if (m_settings->operative) m_settings->weaponSet = m_settings->operative->weaponSet();
    // The battle start below dereferences the set, so a battle without a loadout gets an empty
    // one.
    if (!m_settings->weaponSet) m_settings->weaponSet = std::make_shared<WeaponSet>();
    if (battleScene && m_settings->operative)
        battleScene->Init(m_level, *m_settings->operative->weaponSet(), autoplay);
    else if (battleScene)
        battleScene->Init(m_level, *m_settings->weaponSet, autoplay);
    // Sent after the operative's weapons have replaced the chosen set, so the tracked loadout is
    // the one being fought with.
    if (GameState::Analytics)
        GameState::Analytics->TrackCombatStart(m_level->uid, m_level->requiredDPS, SettingsWeapons());
}

void CSRBattleScreen::LevelCompleted(MissionResults results) {
    if (!m_level) return;
    const bool win = results.status == MissionStatus::Win;
    if (GameState::Analytics) {
        // The weapon ammo is regathered into the map type that the tracking call takes.
        const std::map<std::shared_ptr<Weapon>, int> ammo(results.weaponAmmo.begin(),
                                                          results.weaponAmmo.end());
        GameState::Analytics->TrackCombatComplete(m_level->uid, m_level->requiredDPS, SettingsWeapons(), win,
                                                  FPScounter ? FPScounter->GetFPS() : 0, ammo);
    }
    // Completing the level and resolving its reward happen together and only on a win. This must
    // precede the activity's callback, which receives the reward inside results.
    if (win) results.reward = std::make_shared<ResolvedReward>(m_level->SetCompleteAndGetReward());
    if (m_combatActivity) m_combatActivity->OnLevelCompleted(results);
    // Sent for wins and losses alike, after the activity has its results; the level-completed
    // event below follows only a win.
    EventManager::TriggerEvent(ZVEvent::CombatEnded);
    if (!win) {
        if (MissionFailed) MissionFailed->Init(results);
        return;
    }
    EventManager::TriggerEventLevelCompleted(m_level);
    // With the win screen suppressed, the player leaves at once through Back. A loss has already
    // returned above, so the flag has no say in it.
    if (m_level->suppressWinScreen)
        Back();
    else if (MissionSuccessful)
        MissionSuccessful->Init(results);
}

void CSRBattleScreen::Pause() {
    // The time scale is global, so it stays at 0 beyond this screen until Resume sets it back to
    // 1.
    Time::timeScale = 0;
    m_paused = true;
    if (PauseScreen) PauseScreen->SetActive(true);
}

void CSRBattleScreen::Resume() {
    Time::timeScale = 1;
    m_paused = false;
    if (PauseScreen) PauseScreen->SetActive(false);
}

void CSRBattleScreen::ImmediateEnd(bool win) {
    // Time must run again before the battle is told to end, since the call can come from the pause
    // panel with the scale at 0.
    Resume();
    if (battleScene) battleScene->ImmediateEnd(win);
}

void CSRBattleScreen::CloseCombatScreen() {
    Back();
}

void CSRBattleScreen::Replay() {
    // From the pause panel the battle is still running: it starts afresh at once. Planning would hide
    // it, and the activity that opened it (a run's room, already paid for) starts no second battle.
    const bool resultShown = (MissionFailed && MissionFailed->gameObject()->activeInHierarchy()) ||
                             (MissionSuccessful && MissionSuccessful->gameObject()->activeInHierarchy());
    if (battleScene && m_level && !battleScene->runEnded() && !resultShown) {
        RestartBattle();
        return;
    }
    ReplayWithCinematic(std::string());
}

void CSRBattleScreen::RestartBattle() {
    // The running battle leaves as a closing screen's would, banners and all, without a result.
    if (battleScene && battleScene->hud) battleScene->hud->Dispose();
    Dispose();
    // Init reuses m_settings, so level and loadout stay the same, while the frame counter starts
    // over and a new combat start is tracked.
    Init();
}

void CSRBattleScreen::ReplayLevel21() {
    ReplayWithCinematic(kLevel21Cinematic);
}

void CSRBattleScreen::ReplayWithCinematic(const std::string& cinematic) {
    CombatPlanningScreen* planning = UI::CombatPlanning.get();
    // Without an activity there is nothing to start the replay through: the player goes back.
    if (!m_combatActivity || !planning) {
        Back();
        return;
    }
    // Copied to a local so that the callback captures the activity itself rather than this screen,
    // whose m_combatActivity may change with a later Show.
    CombatActivity* activity = m_combatActivity;
    // The ended battle is not a place to go back to: restored, it would start afresh unpaid. BACK
    // from planning leads to what opened the battle.
    if (m_settings) m_settings->doNotRestoreOnBack = true;
    // A run's room is fought with what the run carries: any other weapon shown there would be
    // swapped for a carried one at START.
    CombatPlanningScreen::Weapons notCarried;
    // The cast tells a run from other activities. Outside a run, or when its equipped weapons
    // cannot be reached, notCarried stays empty and no weapon is held back.
    if (auto* run = dynamic_cast<TheHiveCombatScreen*>(activity);
        run && run->grid() && run->grid()->combatManager && run->grid()->combatManager->equippedWeapons) {
        const auto& carried = *run->grid()->combatManager->equippedWeapons;
        // With A, B and C in WeaponManager::ALL and B carried, the list becomes A and C.
        for (const auto& weapon : WeaponManager::ALL)
            if (weapon && std::find(carried.begin(), carried.end(), weapon) == carried.end())
                notCarried.push_back(weapon);
    }
    planning->Show(
        m_level,
        [activity](std::shared_ptr<WeaponSet> set) {
            // A null set from planning starts the level with an empty loadout instead of being
            // dereferenced.
            activity->StartSelectedLevel(set ? *set : WeaponSet());
        },
        m_settings ? m_settings->weaponSet : nullptr, cinematic, std::move(notCarried));
}

void CSRBattleScreen::WeaponUpgrade() {
    if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) armory->Show();
}

void CSRBattleScreen::Dispose() {
    if (MissionSuccessful) MissionSuccessful->Dispose();
    if (MissionFailed) MissionFailed->gameObject()->SetActive(false);
    // Leaving while paused would otherwise keep the whole game's time scale at 0. RestartBattle
    // relies on this too when it is called from the pause panel.
    if (m_paused) Resume();
    if (battleScene) battleScene->Dispose();
    if (battleWorld) battleWorld->SetActive(false);
}

JSONNode CSRBattleScreen::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node[kSaveKey] = autoplay;
    return node;
}

void CSRBattleScreen::LoadObjectFromJSON(const JSONNode& node) {
    autoplay = node[kSaveKey].AsBool();
}

} // namespace Grimward
