/*
 * Plays a quest by running its steps one at a time, with Next as the single way forward. Some
 * steps finish at once and call Next themselves; others start a coroutine or open a dialog whose
 * callback calls it later. StartQuest, OnCinematicEnd and OnCinematicFailed first stop the waits
 * and release the locks, so nothing left over from one quest can push the following one. Combat is
 * a pause: StartCombat notes the level and ContinueQuest reads its result.
 */
#include "game/story/StoryEngine.h"
#include "game/arsenal/WeaponManager.h"
#include "game/combat/camera/CameraExt.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/missions/Level.h"
#include "game/story/CinematicScene.h"
#include "game/story/StoryDialog.h"
#include "game/story/StoryScenesManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Grimward {

// The replaced quest's end callback is overwritten without being called. The scene showing now is
// remembered, so that a failure can go back to it. The first step runs inside this call, before it
// returns.
bool StoryEngine::StartQuest(std::shared_ptr<Quest> quest, std::function<void()> onQuestEnd) {
    // A replaced quest neither ends nor keeps its waits and locks.
    StopRoutines();
    ReleaseLocks();
    m_currentQuest = std::move(quest);
    ++m_moves;
    m_lastCinematicScene = storyScenes ? storyScenes->currentSceneName.value_or("") : "";
    // One before the first step, so that Next(1) lands on index 0.
    m_currentShotIndex = -1;
    m_onQuestEnd = std::move(onQuestEnd);
    Next(1);
    return true;
}

// The step may be negative: from index 1, a step of -3 is held at 0 and runs the first step again.
// Going past the last step ends the quest. Steps that finish at once call back into here, so a run
// of them nests on the stack.
void StoryEngine::Next(int step) {
    GameState::SaveProfile();
    if (!m_currentQuest) return;
    ++m_moves;
    m_currentShotIndex += step;
    if (m_currentShotIndex < 0) m_currentShotIndex = 0;
    if (m_currentShotIndex < static_cast<int>(m_currentQuest->cinematic.size())) {
        // The quest is kept alive by this call: a step may replace it.
        auto quest = m_currentQuest;
        const auto& action = quest->cinematic[static_cast<size_t>(m_currentShotIndex)];
        if (action) action();
        return;
    }
    OnCinematicEnd();
}

void StoryEngine::OnCinematicEnd() {
    StopRoutines();
    ReleaseLocks();
    // Cleared before the callback, so the callback can start another quest without having it wiped
    // here.
    m_currentQuest = nullptr;
    ++m_moves;
    Resources::UnloadUnusedAssets();
    if (m_onQuestEnd) {
        // Called through a copy, because the callback may start a quest and so replace
        // m_onQuestEnd while it is still running.
        auto callback = m_onQuestEnd;
        callback();
    }
    GameState::SaveProfile();
}

// Differs from a normal end in putting back the scene shown before the quest and in not saving.
// The same callback runs, with nothing to tell it which of the two happened.
void StoryEngine::OnCinematicFailed() {
    StopRoutines();
    ReleaseLocks();
    if (storyScenes) storyScenes->SetScene(m_lastCinematicScene);
    m_currentQuest = nullptr;
    ++m_moves;
    Resources::UnloadUnusedAssets();
    if (m_onQuestEnd) {
        auto callback = m_onQuestEnd;
        callback();
    }
}

bool StoryEngine::ContinueQuest() {
    if (m_level) {
        const bool completed = m_level->isCompleted();
        // Cleared before acting on the result, so one battle is counted once and a step run by
        // Next can start another.
        m_level = nullptr;
        if (!completed) {
            OnCinematicFailed();
            return false;
        }
        Next(1);
        return true;
    }
    if (!m_currentQuest) return false;
    Next(1);
    return true;
}

// Does not advance the story; the quest stays on this step until ContinueQuest is called.
void StoryEngine::StartCombat(const std::string& levelUid) {
    m_level = Level::GetLevel(levelUid);
}

// Both outputs are filled in either case; the return value says whether the quest is one to
// restore after a restart.
bool StoryEngine::GetState(std::shared_ptr<Quest>& quest, int& shot) const {
    quest = m_currentQuest;
    shot = m_currentShotIndex;
    return m_currentQuest && m_currentQuest->restoreOnGameRestart;
}

// Sets the position without running a step. After restoring index 2, the next ContinueQuest runs
// step 3.
void StoryEngine::RestoreState(std::shared_ptr<Quest> quest, int currentShot) {
    m_currentQuest = std::move(quest);
    ++m_moves;
    // -1 is before the first step, the step count past the last; anything else is a damaged save.
    const int steps = m_currentQuest ? static_cast<int>(m_currentQuest->cinematic.size()) : 0;
    if (currentShot < -1 || currentShot > steps) {
        Debug::LogError("Story: saved step " + std::to_string(currentShot) + " is outside quest \"" +
                        (m_currentQuest ? m_currentQuest->name : std::string()) + "\" of " +
                        std::to_string(steps) + " steps");
        // With five steps, a saved -3 becomes -1 and a saved 9 becomes 5; from 5, Next ends the
        // quest.
        currentShot = std::clamp(currentShot, -1, steps);
    }
    m_currentShotIndex = currentShot;
}

// Asked for anew at each use, and may be null, so callers check the result.
StoryDialog* StoryEngine::Dialog() const {
    return dialogBox ? dialogBox() : nullptr;
}

void StoryEngine::StopRoutines() {
    StopAllCoroutines();
}

// A key holds one release function; taking the same key again replaces it without calling the old
// one.
void StoryEngine::TakeLock(const std::string& key, std::function<void()> release) {
    m_locks[key] = std::move(release);
}

void StoryEngine::ReleaseLock(const std::string& key) {
    auto it = m_locks.find(key);
    if (it == m_locks.end()) return;
    auto release = std::move(it->second);
    // Erased before the call, so the release function may itself take or release locks. The key
    // can be a reference into this very entry, as it is from ReleaseLocks, so it must not be read
    // after this line.
    m_locks.erase(it);
    if (release) release();
}

// Starts from the beginning of the map on each pass, because a release function may change it; a
// lock taken during the loop is released as well.
void StoryEngine::ReleaseLocks() {
    while (!m_locks.empty()) ReleaseLock(m_locks.begin()->first);
}

void StoryEngine::MissingTarget(const std::string& target, bool advance) {
    // The message is built before Next, which would change the step index it reports.
    const std::string quest = m_currentQuest ? m_currentQuest->name : std::string("(none)");
    Debug::LogWarning("Story: quest \"" + quest + "\" step " + std::to_string(m_currentShotIndex) + ": " +
                      target + " is not in the game; the step is skipped");
    if (advance) Next(1);
}

// Step operations.

void StoryEngine::TrackTutorialStep(int id, const std::string& description) {
    // Here and in the steps below, a missing service is passed over and the story still advances,
    // so it cannot get stuck.
    if (GameState::Analytics) GameState::Analytics->TrackTutorialStep(id, description);
    Next(1);
}

void StoryEngine::AddWeapon(const std::vector<ItemType>& weaponTypes) {
    for (ItemType type : weaponTypes) WeaponManager::AddWeapon(type);
    Next(1);
}

void StoryEngine::AddItem(const Item& item) {
    if (GameState::profile && GameState::profile->inventory) GameState::profile->inventory->Add(item);
    Next(1);
}

// Changes the picture without advancing, so that steps which wait for a dialog or a timer can
// share it.
void StoryEngine::SetScene(const std::string& scene) {
    if (storyScenes) storyScenes->SetScene(scene);
}

void StoryEngine::ShowScene(const std::string& sceneName) {
    SetScene(sceneName);
    Next(1);
}

void StoryEngine::ShowScene(const std::string& sceneName, float sceneDuration, float fadeInDuration,
                            float fadeOutDuration) {
    // The fades are part of sceneDuration: 5 s with 1 s fades waits 4 s, fades out for 1 s, then
    // advances. A scene too short for its fades is reported but still played.
    if (sceneDuration - fadeInDuration - fadeOutDuration < 0) Debug::LogWarning(kShortScene);
    SetScene(sceneName);
    if (fadeInDuration > 0) CameraExt::FadeIn(Camera::main(), fadeInDuration);
    if (fadeOutDuration == 0)
        StartCoroutine(WaitRoutine(sceneDuration));
    else
        StartCoroutine(TimedSceneRoutine(double(sceneDuration) - fadeOutDuration, fadeOutDuration));
}

void StoryEngine::ShowSceneAndDialog(const std::string& sceneName, const std::string& characterName,
                                     const std::string& dialog, const std::string& reply) {
    SetScene(sceneName);
    StoryDialog* box = Dialog();
    if (!box) return MissingTarget("UI.StoryDialog", true);
    // The step ends when the player closes the box, not when this call returns.
    box->ShowDialog(characterName, dialog, reply, [this] { Next(); });
}

void StoryEngine::ShowSceneAndDialog(const std::string& sceneName, const std::string& characterName,
                                     const std::string& dialog, const std::string& reply1,
                                     const std::string& reply2) {
    SetScene(sceneName);
    StoryDialog* box = Dialog();
    if (!box) return MissingTarget("UI.StoryDialog", true);
    box->ShowDialog(characterName, dialog, reply1, reply2, [this] { Next(); });
}

void StoryEngine::ShowSceneAndActionDialog(const std::string& sceneName, const std::string& characterName,
                                           const std::string& dialog, const std::string& actionName,
                                           std::function<void()> action) {
    SetScene(sceneName);
    StoryDialog* box = Dialog();
    if (!box) return MissingTarget("UI.StoryDialog", true);
    // No Next is added around the action, so the action itself has to move the story on.
    box->ShowAction(characterName, dialog, actionName, std::move(action));
}

void StoryEngine::ShowSceneAndActionDialog(const std::string& sceneName, const std::string& characterName,
                                           const std::string& dialog, const std::string& action1name,
                                           const std::string& action2name, std::function<void()> action1,
                                           std::function<void()> action2) {
    SetScene(sceneName);
    StoryDialog* box = Dialog();
    if (!box) return MissingTarget("UI.StoryDialog", true);
    box->ShowAction(characterName, dialog, action1name, action2name, std::move(action1), std::move(action2));
}

// Does not end the quest: it asks for the hub without a button message and goes on to the next
// step.
void StoryEngine::EndCinematic() {
    if (showHub) showHub(std::nullopt);
    Next(1);
}

void StoryEngine::EndCinematic(const std::string& startButtonMessage) {
    if (showHub) showHub(startButtonMessage);
    Next(1);
}

void StoryEngine::Wait(float seconds) {
    StartCoroutine(WaitRoutine(seconds));
}

void StoryEngine::NextCondition(std::function<bool()> predicate) {
    StartCoroutine(ConditionRoutine(std::move(predicate)));
}

void StoryEngine::WaitUserInput() {
    StartCoroutine(InputRoutine());
}

// Starts the fade and advances at once; a quest that should wait for it needs a Wait step after
// this one.
void StoryEngine::FadeIn(float duration) {
    CameraExt::FadeIn(Camera::main(), duration);
    Next(1);
}

void StoryEngine::FadeOut(float duration) {
    CameraExt::FadeOut(Camera::main(), duration);
    Next(1);
}

void StoryEngine::HideScene() {
    if (storyScenes) storyScenes->Dispose();
    Next(1);
}

void StoryEngine::DoShotAction() {
    DoAction();
    Next(1);
}

// Leaves the story where it is, unlike DoShotAction, so a step can use it and advance by its own
// means.
void StoryEngine::DoAction() {
    if (storyScenes) storyScenes->DoAction();
}

// The action must not call Next itself, or the story would move two steps.
void StoryEngine::Execute(const std::function<void()>& action) {
    if (action) action();
    Next(1);
}

Routine StoryEngine::WaitRoutine(double seconds) {
    // Qualified with engine, because the member function Wait hides that name inside this class.
    co_await engine::Wait::Realtime(seconds);
    Next(1);
}

Routine StoryEngine::TimedSceneRoutine(double first, float fadeOut) {
    co_await engine::Wait::Realtime(first);
    // The main camera is looked up after the wait, so the fade goes to the one in use by then.
    CameraExt::FadeOut(Camera::main(), fadeOut);
    co_await engine::Wait::Realtime(fadeOut);
    Next(1);
}

// Taken by value, so the predicate lives as long as the waiting coroutine. It must not be empty.
// If it already holds, no frame is spent waiting.
Routine StoryEngine::ConditionRoutine(std::function<bool()> predicate) {
    while (!predicate()) co_await engine::Wait::Frame();
    Next(1);
}

Routine StoryEngine::InputRoutine() {
    // Input during this time is ignored, so the tap that ended the previous step does not also
    // skip this one; a finger still down afterwards counts.
    co_await engine::Wait::Realtime(kInputGrace);
    while (Input::touchCount() == 0 && !Input::GetMouseButtonDown(0)) co_await engine::Wait::Frame();
    Next(1);
}

} // namespace Grimward
