/*
 * Moves between screens through a shared stack of saved settings. Opening a screen pushes the
 * current one and shows the new one; Back and Home take an entry off the stack and show its screen
 * without pushing the one being left. The swap itself is a callback that a transition receives to
 * run under cover, or that runs at once when there is none.
 */
#include "game/ui/ScreenBase.h"
#include "game/render/AudioManager.h"
#include "game/ui/ActivitySwitcher.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void ScreenCloseEvent::Invoke() {
    // The tokens are taken out before the handlers run, so a subscription made by a handler lands
    // in the emptied list and survives until the next close. Only the tokens taken here are
    // removed afterwards.
    const std::vector<EventToken> invoked = std::move(m_tokens);
    m_tokens.clear();
    m_event.Invoke();
    for (EventToken token : invoked) m_event.Remove(token);
}

ScreenCloseEvent& ScreenBase::onScreenClose() {
    static ScreenCloseEvent event;
    return event;
}

Event<>& ScreenBase::onScreenChanged() {
    static Event<> event;
    return event;
}

Event<>& ScreenBase::onInitializeScreenChange() {
    static Event<> event;
    return event;
}

// Drops the listeners of all three events as well as the stack, so whoever still needs them must
// subscribe again.
void ScreenBase::ResetNavigation() {
    s_stack.clear();
    s_current = nullptr;
    s_previous = nullptr;
    s_next = nullptr;
    onScreenClose().RemoveAll();
    onScreenChanged().RemoveAll();
    onInitializeScreenChange().RemoveAll();
}

void ScreenBase::Awake() {
    if (backButton) backButton->onClick.Add(this, &ScreenBase::Back);
}

void ScreenBase::StartSwitch(ScreenBase* next, ScreenTransition* transition,
                             std::function<void()> atFullCover) {
    SetNextScreen(next);
    onInitializeScreenChange().Invoke();
    if (transition)
        transition->Fade(std::move(atFullCover));
    else
        atFullCover();
}

void ScreenBase::ShowThisScreen() {
    // The callback may run after a fade, by which time this screen can be gone; the Ref lets it
    // notice and leave the current screen up.
    Ref<ScreenBase> self(this);
    auto atFullCover = [self] {
        if (!self) return;
        SaveAndHideCurrentScreen();
        ShowScreen(self.get());
    };
    // The first screen of the run, and screens that switch at once, need no transition.
    const bool covered = currentScreen() && !immediateSwitch;
    ScreenTransition* transition = !covered           ? nullptr
                                   : customTransition ? customTransition.get()
                                                      : ActivitySwitcher::ME;
    StartSwitch(this, transition, atFullCover);
}

void ScreenBase::SaveAndHideCurrentScreen() {
    ScreenBase* current = currentScreen();
    if (!current) return;
    // A screen marked doNotRestore is hidden without an entry, so Back passes over it to whatever
    // lies beneath.
    if (!current->doNotRestore) {
        current->SaveState();
        if (!current->m_settings) current->m_settings = std::make_shared<ScreenSettings>();
        current->m_settings->targetScreen = current;
        s_stack.push_back(current->m_settings);
    }
    HideScreen(current);
}

void ScreenBase::HideScreen(ScreenBase* screen) {
    SetPreviousScreen(currentScreen());
    screen->Dispose();
    // Raised while the screen's object is still active, so its popups close themselves before the
    // whole screen is switched off.
    onScreenClose().Invoke();
    screen->gameObject()->SetActive(false);
}

// The current screen is set and active before listeners are told, since they may ask for it, as
// MusicDirector does. Init comes last, so a screen that Init opens in turn is announced after this
// one.
void ScreenBase::ShowScreen(ScreenBase* screen) {
    SetCurrentScreen(screen);
    screen->gameObject()->SetActive(true);
    onScreenChanged().Invoke();
    screen->Init();
}

void ScreenBase::Back() {
    AudioManager::PlayButton(ButtonSoundType::Back);
    if (m_forceHome) {
        m_forceHome = false;
        Home();
        return;
    }
    // The entry Back lands on: the topmost one not marked to be skipped.
    ScreenBase* target = nullptr;
    // Only looks up the target to announce it as the next screen; the stack is not changed until
    // RestoreFromStack runs.
    for (auto it = s_stack.rbegin(); it != s_stack.rend(); ++it)
        if (!(*it)->doNotRestoreOnBack) {
            target = (*it)->targetScreen.get();
            break;
        }
    if (!target) return;
    StartSwitch(target, ActivitySwitcher::ME, [] { RestoreFromStack(false); });
}

void ScreenBase::Home() {
    if (s_stack.empty()) return;
    StartSwitch(s_stack.front()->targetScreen.get(), ActivitySwitcher::ME, [] { RestoreFromStack(true); });
}

void ScreenBase::OpenHomeScreen() {
    if (ScreenBase* current = currentScreen()) current->Home();
}

void ScreenBase::RestoreFromStack(bool home) {
    // The stack may have changed while the fader covered the screen.
    std::shared_ptr<ScreenSettings> entry;
    if (home) {
        if (s_stack.empty()) return;
        entry = s_stack.front();
        s_stack.clear();
    } else {
        auto found = std::find_if(s_stack.rbegin(), s_stack.rend(),
                                  [](const auto& e) { return !e->doNotRestoreOnBack; });
        if (found == s_stack.rend()) return;
        entry = *found;
        // Converts the reverse iterator to the entry itself and erases it with everything above
        // it. With hub, list and a skipped detail on the stack, Back shows the list and leaves
        // only the hub.
        s_stack.erase(std::prev(found.base()), s_stack.end());
    }
    ScreenBase* target = entry->targetScreen.get();
    if (!target) return;
    if (ScreenBase* current = currentScreen()) HideScreen(current);
    // Hands the saved settings back before ShowScreen, so they are in place when the target's Init
    // runs.
    target->m_settings = entry;
    ShowScreen(target);
}

} // namespace Grimward
