#pragma once
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

class CampaignProgressSlider;
class ItemsListUI;
class MailPopup;
class Notification;
class StoryManager;
class StoryScenesManager;
class TutorialPopup;
class UI;

// The hub: the player's figures, the campaign's place in the act, idle income and the ways out.
// Each time it becomes current the story may take over first.
class MainScreen : public ScreenBase {
public:
    static constexpr const char* kLockedMessage = "Complete act 1 to unlock.";
    static constexpr const char* kIntroQuest = "Intro";

    Ref<GameObject> MainMenuUI;
    Ref<Text> levelLabel;
    Ref<Slider> xpSlider;
    Ref<Text> weaponsCountLabel;
    Ref<Text> unlockedSpecies;
    Ref<Button> TasksButton, characterButton, armoryButton, mergeButton, summonButton, mapButton;
    Ref<Button> NextMissionButton, NextActButton, questButton;
    Ref<GameObject> mergeLockedIcon, summonLockedIcon, mapLockedIcon;
    Ref<Notification> summonNotification;
    Ref<Notification> mergeNotification; // lit while a merge is possible
    // Tasks, season pass and mail on the hub.
    Ref<Notification> tasksNotification, mailNotification, specialsNotification;
    Ref<GameObject> battlePassPanel;
    Ref<Button> mailButton, specialsButton;
    Ref<MailPopup> mailPopup;
    Ref<Text> campaignLevel;
    Ref<GameObject> campaignLevelHard;
    Ref<CampaignProgressSlider> actProgressSlider;
    Ref<Slider> idleProgress;
    Ref<Text> idleTimer, creditsPerMinute, weaponXPPerMinute, metalPerMinute;
    Ref<ItemsListUI> itemsList;
    Ref<GameObject> idlePopup; // the panel around itemsList and the idle labels
    Ref<StoryScenesManager> storyScenes;
    Ref<TutorialPopup> tutorialPopup;
    Ref<GameObject> ResetLevel;
    Ref<StoryManager> storyManager;

    void Show();
    void StartCinematicOrShowUI();
    void ShowUI();
    void HideUI();
    void UpdateVisuals();
    // The tasks and mail badges: after every refresh of the hub and each daily reset while it shows.
    void RefreshBadges();
    void ShowTutor(const std::string& message);
    void StartNextAct();
    void SetBottomPanelActive(bool state);
    void StartCampaignMission();
    void ShowIdleRewardPopup();
    void CollectRewardAndClose();
    void debug_reset_level();

    bool interfaceShown() const { return m_interfaceShown; }
    // "IDLE TIME <color=lime>…</color>" for minutes since the last claim (MAX past the cap).
    static std::string IdleTimeText(TimeSpan sinceLastClaim, bool limitReached);

protected:
    void Init() override { StartCinematicOrShowUI(); }
    void Dispose() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenMap();
    void OpenMerge();
    void OpenSummon();
    void OpenTasks();
    bool LockedByAct1() const;
    bool Reachable(bool targetExists) const;
    void OpenLocked(ScreenBase* target);
    Routine IdleTimeRoutine();

    Coroutine m_updateRoutine;
    bool m_interfaceShown = false;
};

// The hub under `screens`: its cards, buttons, idle popup and tutorial bubble; registered as the UI's
// main screen.
MainScreen* BuildMainScreen(Transform* screens, UI& ui);

} // namespace Grimward
