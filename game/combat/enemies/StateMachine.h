#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/Prelude.h"

namespace Grimward::FiniteStateMashine {

template <class T> class StateMachine;

// One state of a code-driven actor; the machine calls it with its owner.
template <class T> class State {
public:
    virtual ~State() = default;
    virtual void EnterState(StateMachine<T>& stateMachine, T& owner) = 0;
    virtual void ExitState(StateMachine<T>& stateMachine, T& owner) = 0;
    virtual void UpdateState(StateMachine<T>& stateMachine, T& owner) = 0;
};

// Runs one current state of an owner, with named bools and triggers that live for one update.
// States are owned elsewhere (by the actor); the machine only points at the current one.
template <class T> class StateMachine {
public:
    T* owner;
    std::vector<std::string> bools;    // the names of the bools that are true
    std::vector<std::string> triggers; // set since the last update; a name may repeat

    explicit StateMachine(T* owner) : owner(owner) {}

    State<T>* currentState() const { return m_currentState; }

    void ChangeState(State<T>* newState) {
        if (newState == m_currentState) return;
        if (m_currentState) m_currentState->ExitState(*this, *owner);
        m_currentState = newState;
        if (m_currentState) m_currentState->EnterState(*this, *owner);
    }

    // A trigger set before this update is seen by it, and by no later one.
    void Update() {
        if (m_currentState) m_currentState->UpdateState(*this, *owner);
        triggers.clear();
    }

    void SetBool(std::string_view parameter, bool state) {
        const auto it = std::find(bools.begin(), bools.end(), parameter);
        if (state && it == bools.end()) bools.emplace_back(parameter);
        if (!state && it != bools.end()) bools.erase(it);
    }
    bool GetBool(std::string_view parameter) const {
        return std::find(bools.begin(), bools.end(), parameter) != bools.end();
    }
    void SetTrigger(std::string_view trigger) { triggers.emplace_back(trigger); }
    bool GetTrigger(std::string_view trigger) const {
        return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
    }
    void ResetTriggers() { triggers.clear(); }

private:
    State<T>* m_currentState = nullptr;
};

} // namespace Grimward::FiniteStateMashine

namespace Grimward {

// Base of an actor's code states: T1 is the state class, T2 the owner. Each actor owns its own state
// objects, so the times and counters in them are never shared between two actors.
template <class T1, class T2> class CharacterState : public FiniteStateMashine::State<T2> {
public:
    using Machine = FiniteStateMashine::StateMachine<T2>;
};

} // namespace Grimward
