#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/story/Quest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Grimward {

class Level;
class StoryDialog;
class StoryScenesManager;

// Plays one quest at a time: runs its steps in order, each when the previous one, a dialog, a timed
// routine or an outside caller asks for the next. It has no clock of its own; every wait is on real
// time, so a paused battle or a slowed game never holds the story.
class StoryEngine : public Behaviour {
public:
    static constexpr const char* kShortScene = "Scene duration shorter than fades";
    static constexpr double kInputGrace = 0.25; // an input wait ignores the tap that led to it

    Ref<StoryScenesManager> storyScenes;
    // The screens above the story that its steps speak through, handed in by the interface side
    // (Story::Attach): the dialog box, null when the game has none, and the hub a cinematic ends on,
    // its interface shown again with the tutor's bubble when there is a message. Left empty, a step
    // that needs the box is skipped and the hub is not touched.
    std::function<StoryDialog*()> dialogBox;
    std::function<void(const std::optional<std::string>& tutorMessage)> showHub;

    // Quest control.
    bool StartQuest(std::shared_ptr<Quest> quest, std::function<void()> onQuestEnd);
    bool ContinueQuest();
    void Next() { Next(1); }
    void Next(int step);
    bool IsCinematicPlaying() const { return m_currentQuest != nullptr; }
    void StartCombat(const std::string& levelUid);
    bool GetState(std::shared_ptr<Quest>& quest, int& shot) const;
    void RestoreState(std::shared_ptr<Quest> quest, int currentShot);

    const std::shared_ptr<Quest>& currentQuest() const { return m_currentQuest; }
    int currentShotIndex() const { return m_currentShotIndex; }
    // Counts the changes of quest or step, so the story's save can tell a restored place that
    // nothing has moved since.
    int moves() const { return m_moves; }
    const std::shared_ptr<Level>& pendingLevel() const { return m_level; }

    // Step operations.
    void TrackTutorialStep(int id, const std::string& description);
    void AddWeapon(const std::vector<ItemType>& weaponTypes);
    void AddItem(const Item& item);
    void SetScene(const std::string& scene);
    void ShowScene(const std::string& sceneName);
    void ShowScene(const std::string& sceneName, float sceneDuration, float fadeInDuration,
                   float fadeOutDuration);
    void ShowSceneAndDialog(const std::string& sceneName, const std::string& characterName,
                            const std::string& dialog, const std::string& reply);
    void ShowSceneAndDialog(const std::string& sceneName, const std::string& characterName,
                            const std::string& dialog, const std::string& reply1, const std::string& reply2);
    void ShowSceneAndActionDialog(const std::string& sceneName, const std::string& characterName,
                                  const std::string& dialog, const std::string& actionName,
                                  std::function<void()> action);
    void ShowSceneAndActionDialog(const std::string& sceneName, const std::string& characterName,
                                  const std::string& dialog, const std::string& action1name,
                                  const std::string& action2name, std::function<void()> action1,
                                  std::function<void()> action2);
    void EndCinematic();
    void EndCinematic(const std::string& startButtonMessage);
    void Wait(float seconds);
    void NextCondition(std::function<bool()> predicate);
    void WaitUserInput();
    void FadeIn(float duration);
    void FadeOut(float duration);
    void HideScene();
    void DoShotAction();
    void DoAction();
    void Execute(const std::function<void()>& action);

    // A step whose screen or service is not in the game: one line naming quest, step and target. A
    // step that would have waited on it advances at once, so the story never hangs on it.
    void MissingTarget(const std::string& target, bool advance);
    // Locks a step put on other screens (bottom bar, loadout screen); released by the step that
    // unlocks, or when the quest ends, fails or is replaced, so input is never left locked.
    void TakeLock(const std::string& key, std::function<void()> release);
    void ReleaseLock(const std::string& key);
    bool HoldsLock(const std::string& key) const { return m_locks.count(key) != 0; }

private:
    void OnCinematicEnd();
    void OnCinematicFailed();
    void ReleaseLocks();
    void StopRoutines();
    StoryDialog* Dialog() const;
    Routine WaitRoutine(double seconds);
    Routine TimedSceneRoutine(double first, float fadeOut);
    Routine ConditionRoutine(std::function<bool()> predicate);
    Routine InputRoutine();

    std::shared_ptr<Quest> m_currentQuest;
    int m_currentShotIndex = -1;
    int m_moves = 0;
    std::shared_ptr<Level> m_level;
    std::string m_lastCinematicScene;
    std::function<void()> m_onQuestEnd;
    std::map<std::string, std::function<void()>> m_locks;
};

} // namespace Grimward
