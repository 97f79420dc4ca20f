/*
 * Runs the story step objects: Start stores the engine and the end callback, then OnStart does the
 * step's work. Timed shots finish through Wait, dialog shots through EndShot once the player has
 * answered. Coroutines are started on the engine, since a shot is no component itself. Callbacks
 * that capture the shot need it alive, at the same address, until they have run.
 */
#include "game/story/ui/CinematicShot.h"
#include "game/story/ui/StoryActionButton.h"
#include "game/story/ui/StoryDialogPopup.h"
#include "game/story/StoryEngine.h"
#include "game/app/UI.h"

namespace Grimward {

void CinematicShot::Start(StoryEngine* storyEngine, std::function<void()> onShotEnd) {
    m_storyEngine = storyEngine;
    m_onShotEnd = std::move(onShotEnd);
    OnStart();
}

// The callback is copied into the routine at this moment, so a later change of m_onShotEnd does
// not affect a wait already running.
void CinematicShot::Wait(float seconds) {
    if (m_storyEngine) m_storyEngine->StartCoroutine(EndShotIn(seconds, m_onShotEnd));
}

Routine CinematicShot::EndShotIn(float seconds, std::function<void()> onShotEnd) {
    // Qualified with engine:: because plain Wait would name the method of this class.
    co_await engine::Wait::Seconds(seconds);
    if (onShotEnd) onShotEnd();
}

void CinematicShot::EndShot() {
    if (m_onShotEnd) m_onShotEnd();
}

void BasicShot::OnStart() {
    if (m_storyEngine) m_storyEngine->SetScene(m_scene);
    Wait(m_duration);
}

// The callback runs before the wait begins, so a duration of 2 ends the shot two seconds after the
// callback returns.
void CallbackShot::OnStart() {
    if (m_callback) m_callback();
    Wait(m_duration);
}

// Starts no wait and does not call EndShot, so the end callback is not run from here.
void CombatShot::OnStart() {
    if (m_storyEngine) m_storyEngine->StartCombat(m_level);
}

// Only prepares the action; OnStart runs it after setting the scene. The dialog box is looked up
// then, so it need not exist at construction. The lambda holds this, so a copied shot would still
// end the original.
DialogShot::DialogShot(std::string scene, std::string characterName, std::string dialogLine)
    : m_scene(std::move(scene)) {
    m_onStartAction = [this, name = std::move(characterName), line = std::move(dialogLine)] {
        if (UI::StoryDialog) UI::StoryDialog->ShowDialog(name, line, "...", [this] { EndShot(); });
    };
}

DialogShot::DialogShot(std::string scene, std::string characterName, std::string dialogLine,
                       std::string reply1, std::string reply2)
    : m_scene(std::move(scene)) {
    m_onStartAction = [this, name = std::move(characterName), line = std::move(dialogLine),
                       r1 = std::move(reply1), r2 = std::move(reply2)] {
        if (UI::StoryDialog) UI::StoryDialog->ShowDialog(name, line, r1, r2, [this] { EndShot(); });
    };
}

void DialogShot::OnStart() {
    if (m_storyEngine) m_storyEngine->SetScene(m_scene);
    if (m_onStartAction) m_onStartAction();
}

ActionChoiceShot::ActionChoiceShot(std::string scene, std::string characterName, std::string dialogLine,
                                   std::string firstActionLabel, std::string secondActionLabel,
                                   std::function<void()> firstAction, std::function<void()> secondAction)
    : m_scene(std::move(scene)), m_characterName(std::move(characterName)),
      m_dialogLine(std::move(dialogLine)), m_firstActionLabel(std::move(firstActionLabel)),
      m_secondActionLabel(std::move(secondActionLabel)), m_firstAction(std::move(firstAction)),
      m_secondAction(std::move(secondAction)) {}

void ActionChoiceShot::OnStart() {
    if (m_storyEngine) m_storyEngine->SetScene(m_scene);
    // Either choice ends the shot; the two actions kept are not called.
    if (UI::StoryDialog)
        UI::StoryDialog->ShowAction(
            m_characterName, m_dialogLine, m_firstActionLabel, m_secondActionLabel, [this] { EndShot(); },
            [this] { EndShot(); });
}

ActionShot::ActionShot(std::string scene, std::string dialogLine, std::string actionLabel, float duration)
    : m_scene(std::move(scene)), m_dialogLine(std::move(dialogLine)), m_actionLabel(std::move(actionLabel)),
      m_duration(duration) {}

// Closing the dialog does not end the shot; it starts ActionRoutine, which waits for the button.
void ActionShot::OnStart() {
    if (m_storyEngine) m_storyEngine->SetScene(m_scene);
    if (!UI::StoryDialog) return;
    // An empty name is not the narrator: the voice plays.
    UI::StoryDialog->ShowDialog("", m_dialogLine, "...", [this] {
        if (m_storyEngine) m_storyEngine->StartCoroutine(ActionRoutine());
    });
}

// Uses the shot's members after each wait, so unlike EndShotIn it needs the shot alive to the end.
// Its delays are in real time: 0.1 s before the button, then m_duration counted from the press,
// not from the start.
Routine ActionShot::ActionRoutine() {
    co_await engine::Wait::Realtime(0.1);
    if (UI::StoryAction) UI::StoryAction->Show(m_actionLabel, [this] { m_actionButtonPressed = true; });
    co_await engine::Wait::Until([this] { return m_actionButtonPressed; });
    co_await engine::Wait::Realtime(m_duration);
    EndShot();
}

} // namespace Grimward
