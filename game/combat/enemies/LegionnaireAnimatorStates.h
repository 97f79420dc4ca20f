#pragma once
#include "game/Prelude.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Grimward {

class GrenadeLauncher;
class RangedWeapon;

// The Legionnaire's animator-driven states, for a graph that works on the bools "Charge", "Shoot"
// and "ThrowGrenade" instead of the code machine. A Legionnaire whose graph carries them hands them
// its shield, shotgun and launcher when its combat starts.

class LegionnaireIdleState : public StateMachineBehaviour {
public:
    float distanceToHero = 99.0f; // as set on the state: nothing measures it
    float chargeTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// An action the idle state asked for by its bool: acts on entering, then clears the bool after
// `waitTime` so the graph falls back to idle.
class LegionnaireActionState : public StateMachineBehaviour {
public:
    float waitTime = 1.0f;
    float exitTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

protected:
    explicit LegionnaireActionState(const char* flag) : m_flag(flag) {}
    virtual void Act() = 0;

private:
    const char* m_flag;
};

class LegionnaireChargeState : public LegionnaireActionState {
public:
    Ref<GameObject> shield;

    LegionnaireChargeState() : LegionnaireActionState("Charge") {}
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

protected:
    void Act() override;
};

class LegionnaireShootState : public LegionnaireActionState {
public:
    Ref<RangedWeapon> weapon;

    LegionnaireShootState() : LegionnaireActionState("Shoot") {}

protected:
    void Act() override;
};

class LegionnaireThrowGrenadeState : public LegionnaireActionState {
public:
    Ref<GrenadeLauncher> launcher;

    LegionnaireThrowGrenadeState() : LegionnaireActionState("ThrowGrenade") {}

protected:
    void Act() override;
};

} // namespace Grimward
