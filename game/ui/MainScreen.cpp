#include "game/ui/MainScreen.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/MergeScreen.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/meta/AchievementsManager.h"
#include "game/meta/ui/AchievementsScreen.h"
#include "game/missions/ui/CampaignProgressSlider.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/SpeciesDB.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScenesManager.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Notification.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstdio>

namespace Grimward {

namespace {

// The equipped sidearm, primary and special, in loadout order.
WeaponSet EquippedLoadout() {
    WeaponSet set;
    const auto& equipped = GameState::profile ? GameState::profile->equippedWeapons : nullptr;
    if (!equipped) return set;
    for (int i = 0; i < WeaponSet::kSlots; ++i) set.weaponSet[static_cast<size_t>(i)] = equipped->GetEquippedWeapon(i);
    return set;
}

MainDailyActivity* Campaign() {
    return GameState::Activities ? GameState::Activities->campaign.get() : nullptr;
}

IdleActivity* Idle() {
    return GameState::Activities ? GameState::Activities->idle.get() : nullptr;
}

ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}

std::string Rate(float perMinute) {
    char text[32];
    std::snprintf(text, sizeof text, "+%.1f/m", static_cast<double>(perMinute));
    return text;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace

void MainScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void MainScreen::Start() {
    // Targets that do not exist yet leave their buttons visibly disabled.
    auto wire = [this](const Ref<Button>& button, void (MainScreen::*handler)(), bool available) {
        if (!button) return;
        if (handler) button->onClick.Add(this, handler);
        button->SetInteractable(available);
    };
    wire(TasksButton, &MainScreen::OpenTasks, UI::Achievements != nullptr);
    wire(armoryButton, nullptr, UI::Armory);
    wire(characterButton, nullptr, UI::EquippedWeapons);
    if (armoryButton)
        armoryButton->onClick.Add([] {
            if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) armory->Show();
        });
    if (characterButton)
        characterButton->onClick.Add([] {
            if (UI::EquippedWeapons) UI::EquippedWeapons->Show();
        });
    wire(mergeButton, &MainScreen::OpenMerge, Reachable(UI::Merge.get()));
    wire(summonButton, &MainScreen::OpenSummon, Reachable(UI::Summon));
    wire(mapButton, &MainScreen::OpenMap, Reachable(UI::Map));
    wire(NextActButton, &MainScreen::StartNextAct, true);
    wire(NextMissionButton, &MainScreen::StartCampaignMission, UI::CSRBattle != nullptr);
}

void MainScreen::OnDestroy() {
    // The inventory outlives the scene: a hub torn down while shown must not stay subscribed.
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Remove(this, &MainScreen::UpdateVisuals);
    if (GameState::Achievements) GameState::Achievements->onDailyRefresh.Remove(this, &MainScreen::RefreshBadges);
}

void MainScreen::StartCinematicOrShowUI() {
    StoryManager* story = storyManager.get();
    MainDailyActivity* campaign = Campaign();
    if (story && StoryManager::playOpening && campaign && campaign->totalCompletedLevels() == 0 &&
        WeaponManager::ALL.empty())
        story->QueueCinematic(kIntroQuest);
    if (story && story->ReadyToPlayCinematic()) {
        HideUI();
        if (UI::MainMenu) UI::MainMenu->Hide(true);
    }
    if (story && (story->ContinueQuest() || story->PlayQueue())) {
        // A continuation that ended the quest leaves the hub bare unless a step opened another screen.
        const bool switching = ScreenBase::currentScreen() != this ||
                               (ScreenBase::nextScreen() && ScreenBase::nextScreen() != this);
        if (story->currentQuest() || switching) return;
    }
    if (storyScenes) storyScenes->Init();
    ShowUI();
}

void MainScreen::ShowUI() {
    if (ItemManager* inventory = Inventory()) {
        // Showing twice must not double the refresh.
        inventory->onInventoryChange.Remove(this, &MainScreen::UpdateVisuals);
        inventory->onInventoryChange.Add(this, &MainScreen::UpdateVisuals);
    }
    if (GameState::Achievements) {
        GameState::Achievements->onDailyRefresh.Remove(this, &MainScreen::RefreshBadges);
        GameState::Achievements->onDailyRefresh.Add(this, &MainScreen::RefreshBadges);
    }
    SetShown(MainMenuUI, true);
    m_interfaceShown = true;
    if (UI::MainMenu) UI::MainMenu->Show();
    UpdateVisuals();
    if (GameState::ME) GameState::ME->TellPlayerIfSavingIsBlocked();
}

void MainScreen::HideUI() {
    if (GameState::Achievements) GameState::Achievements->onDailyRefresh.Remove(this, &MainScreen::RefreshBadges);
    SetShown(MainMenuUI, false);
    m_interfaceShown = false;
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Remove(this, &MainScreen::UpdateVisuals);
}

bool MainScreen::LockedByAct1() const {
    return !(GameState::Activities && GameState::Activities->act1completed());
}

bool MainScreen::Reachable(const ScreenBase* target) const {
    // While locked a tap answers with the lock message; once unlocked it needs a screen to open.
    return LockedByAct1() || target;
}

void MainScreen::UpdateVisuals() {
    if (unlockedSpecies && GameState::Species)
        unlockedSpecies->text =
            "<color=white>" + std::to_string(GameState::Species->UnlockedCount()) + "</color>/42";
    SetShown(ResetLevel, GameState::showDebugInfo);
    const bool locked = LockedByAct1();
    SetShown(mergeLockedIcon, locked);
    SetShown(summonLockedIcon, locked);
    SetShown(mapLockedIcon, locked);
    if (mergeButton) mergeButton->SetInteractable(Reachable(UI::Merge.get()));
    if (summonButton) summonButton->SetInteractable(Reachable(UI::Summon));
    if (mapButton) mapButton->SetInteractable(Reachable(UI::Map));
    RefreshBadges();
    if (mergeNotification) {
        if (UI::Merge) mergeNotification->notifier = UI::Merge.get();
        if (locked)
            mergeNotification->Disable();
        else
            mergeNotification->Enable();
    }
    if (summonNotification) {
        if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.get())) summonNotification->notifier = summon;
        if (locked)
            summonNotification->Disable();
        else
            summonNotification->Enable();
    }
    if (MainDailyActivity* campaign = Campaign()) {
        const int actLength = campaign->currentActLevelsCount();
        if (campaign->levelIndex > actLength) {
            if (NextActButton) NextActButton->gameObject()->SetActive(true);
            if (NextMissionButton) NextMissionButton->gameObject()->SetActive(false);
        } else {
            if (campaignLevel)
                campaignLevel->text = std::to_string(campaign->levelIndex) + "/" + std::to_string(actLength);
            SetShown(campaignLevelHard, campaign->isHard());
        }
        // Segments before the current level are done, the current one is highlighted.
        if (actProgressSlider) actProgressSlider->Init(actLength, campaign->levelIndex);
    }
    if (const auto& profile = GameState::profile) {
        if (levelLabel)
            levelLabel->text = "LEVEL <color=white>" + std::to_string(profile->level()) + "</color>";
        if (xpSlider && profile->inventory) {
            const int next = profile->nextLevelXP();
            xpSlider->SetValue(next > 0 ? float(profile->inventory->AmountOf(ItemType::xp)) / float(next)
                                        : 1.0f);
        }
    }
    if (weaponsCountLabel)
        weaponsCountLabel->text = "UNLOCKED <color=white>" + std::to_string(WeaponManager::unlockedCount()) +
                                  "</color>/" + std::to_string(WeaponManager::count());
    if (idleProgress)
        if (IdleActivity* idle = Idle()) idleProgress->SetValue(idle->progress());
}

void MainScreen::ShowTutor(const std::string& message) {
    if (tutorialPopup) tutorialPopup->Show(message, nullptr);
}

void MainScreen::SetBottomPanelActive(bool state) {
    for (const Ref<Button>* button : {&questButton, &characterButton, &armoryButton, &mapButton})
        if (*button) (*button)->gameObject()->SetActive(state);
}

void MainScreen::OpenLocked(ScreenBase* target) {
    if (LockedByAct1()) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kLockedMessage, ZVMessageType::Normal);
        return;
    }
    (void)target; // opened through its own Show once the screen exists
}

void MainScreen::OpenMap() {
    OpenLocked(UI::Map);
    if (LockedByAct1() || !UI::Map) return;
    if (auto* map = dynamic_cast<GlobalMapScreen*>(UI::Map.get())) map->Show();
    EventManager::TriggerEvent(ZVEvent::MapOpened);
}

void MainScreen::OpenMerge() {
    OpenLocked(UI::Merge.get());
    if (UI::Merge && !LockedByAct1()) UI::Merge->Show();
}

void MainScreen::RefreshBadges() {
    for (const Ref<Notification>* badge : {&tasksNotification, &mailNotification, &specialsNotification})
        if (*badge) (*badge)->Enable();
}

void MainScreen::OpenTasks() {
    if (UI::Achievements) UI::Achievements->Show();
}

void MainScreen::OpenSummon() {
    OpenLocked(UI::Summon);
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.get()); summon && !LockedByAct1()) summon->Show();
}

void MainScreen::StartCampaignMission() {
    SetShown(tutorialPopup ? Ref<GameObject>(tutorialPopup->gameObject()) : Ref<GameObject>(), false);
    MainDailyActivity* campaign = Campaign();
    if (!campaign) return;
    campaign->StartMission();
    // The run screen plays the campaign's runs; until it opens one, the current level is fought
    // directly.
    const bool switching = ScreenBase::currentScreen() != this ||
                           (ScreenBase::nextScreen() && ScreenBase::nextScreen() != this);
    if (switching || !UI::CSRBattle || !campaign->level()) return;
    const WeaponSet loadout = EquippedLoadout();
    if (std::none_of(loadout.begin(), loadout.end(), [](const auto& w) { return w != nullptr; })) return;
    UI::CSRBattle->Show(campaign->level(), loadout, campaign);
}

void MainScreen::StartNextAct() {
    if (tutorialPopup) tutorialPopup->gameObject()->SetActive(false);
    if (NextActButton) NextActButton->gameObject()->SetActive(false);
    if (NextMissionButton) NextMissionButton->gameObject()->SetActive(true);
    MainDailyActivity* campaign = Campaign();
    if (!campaign) return;
    campaign->StartNextAct();
    if (storyManager &&
        storyManager->PlayCinematic("Act" + std::to_string(campaign->actIndex) + "intro", nullptr)) {
        if (UI::MainMenu) UI::MainMenu->Hide(false);
        HideUI();
    } else {
        UpdateVisuals();
    }
}

void MainScreen::ShowIdleRewardPopup() {
    IdleActivity* idle = Idle();
    if (!idle) return;
    HideUI();
    SetShown(idlePopup, true);
    if (itemsList) {
        itemsList->gameObject()->SetActive(true);
        itemsList->Init(idle->GetIdleReward());
    }
    if (creditsPerMinute) creditsPerMinute->text = Rate(idle->creditsRate());
    if (weaponXPPerMinute) weaponXPPerMinute->text = Rate(idle->weaponXPRate());
    if (metalPerMinute) metalPerMinute->text = Rate(idle->metalRate());
    if (m_updateRoutine) StopCoroutine(m_updateRoutine);
    m_updateRoutine = StartCoroutine(IdleTimeRoutine());
}

std::string MainScreen::IdleTimeText(TimeSpan since, bool limitReached) {
    std::string value = "MAX";
    if (!limitReached) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", since.Hours(), since.Minutes(), since.Seconds());
        value = text;
    }
    return "IDLE TIME <color=lime>" + value + "</color>";
}

Routine MainScreen::IdleTimeRoutine() {
    for (;;) {
        if (IdleActivity* idle = Idle(); idle && idleTimer)
            idleTimer->text = IdleTimeText(idle->timeSinceLastClaim(), idle->timeLimitReached());
        co_await Wait::Realtime(1.0);
    }
}

void MainScreen::CollectRewardAndClose() {
    if (IdleActivity* idle = Idle()) idle->Collect();
    if (m_updateRoutine) StopCoroutine(m_updateRoutine);
    m_updateRoutine = {};
    if (itemsList) {
        itemsList->Dispose();
        itemsList->gameObject()->SetActive(false);
    }
    SetShown(idlePopup, false);
    ShowUI();
}

void MainScreen::debug_reset_level() {
    if (MainDailyActivity* campaign = Campaign()) {
        campaign->UpdateLevel();
        campaign->CreateNewGrid();
    }
}

void MainScreen::Dispose() {
    if (storyScenes) storyScenes->Dispose();
    SetShown(idlePopup, false);
    HideUI();
}

} // namespace Grimward
