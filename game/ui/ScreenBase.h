#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/ScreenTransition.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grimward {

// The screen-close callback: each invocation drops the subscriptions it invoked, so a subscriber
// hears one close per subscription; one made during the invocation waits for the next close.
class ScreenCloseEvent {
public:
    EventToken Add(std::function<void()> handler) { return Track(m_event.Add(std::move(handler))); }
    template <class T, class C, class Method> EventToken Add(T* owner, Method C::*method) {
        return Track(m_event.Add(owner, method));
    }
    template <class T, class C, class Method> bool Remove(T* owner, Method C::*method) {
        return m_event.Remove(owner, method);
    }
    bool Remove(EventToken token) { return m_event.Remove(token); }
    void RemoveAll() {
        m_event.RemoveAll();
        m_tokens.clear();
    }
    std::size_t Count() const { return m_event.Count(); }
    void Invoke();

private:
    EventToken Track(EventToken token) {
        if (token) m_tokens.push_back(token);
        return token;
    }
    Event<> m_event;
    std::vector<EventToken> m_tokens;
};

// Base of every full screen. Exactly one screen is current; the navigation state, the back stack and
// the three screen-change callbacks are shared by all of them.
class ScreenBase : public Behaviour {
public:
    bool doNotRestore = false;
    bool immediateSwitch = false;
    bool root = false;
    Ref<Button> backButton;
    Ref<ScreenTransition> customTransition;

    void Back();
    void Home();
    static void OpenHomeScreen();
    void ForceHomeOnBack() { m_forceHome = true; }
    bool isCurrent() const { return currentScreen() == this; }
    static bool IsPrevious(const ScreenBase* screen) { return screen && previousScreen() == screen; }
    static void ResetStack() { s_stack.clear(); }
    static void ResetScreenCloseSubscriptions() { onScreenClose().RemoveAll(); }

    static ScreenBase* currentScreen() { return s_current.get(); }
    static ScreenBase* previousScreen() { return s_previous.get(); }
    static ScreenBase* nextScreen() { return s_next.get(); }
    static void SetCurrentScreen(ScreenBase* s) { s_current = s; }
    static void SetPreviousScreen(ScreenBase* s) { s_previous = s; }
    static void SetNextScreen(ScreenBase* s) { s_next = s; }

    // Invoked after a screen is hidden; a subscription hears one close and is then dropped.
    static ScreenCloseEvent& onScreenClose();
    // Invoked once a screen is current and active, before its Init.
    static Event<>& onScreenChanged();
    // Invoked when a switch is requested, once nextScreen is known.
    static Event<>& onInitializeScreenChange();

    static const std::vector<std::shared_ptr<ScreenSettings>>& stack() { return s_stack; }
    const std::shared_ptr<ScreenSettings>& settings() const { return m_settings; }
    // Forgets every screen, entry and subscriber (a new root, tests).
    static void ResetNavigation();

protected:
    virtual void SaveState() {}
    virtual void Init() = 0;
    virtual void Dispose() {}

    void Awake() override;
    // Opens this screen with the m_settings already filled by the concrete Show.
    void ShowThisScreen();

    std::shared_ptr<ScreenSettings> m_settings;
    bool m_forceHome = false;

private:
    static void SaveAndHideCurrentScreen();
    static void HideScreen(ScreenBase* screen);
    static void ShowScreen(ScreenBase* screen);
    static void RestoreFromStack(bool home);
    // Announces the switch to `next`, then runs `atFullCover` under the transition (at once without one).
    static void StartSwitch(ScreenBase* next, ScreenTransition* transition,
                            std::function<void()> atFullCover);

    static inline std::vector<std::shared_ptr<ScreenSettings>> s_stack;
    static inline Ref<ScreenBase> s_current, s_previous, s_next;
};

} // namespace Grimward
