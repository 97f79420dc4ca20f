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

class LegionnaireChargeState : public StateMachineBehaviour {
public:
    Ref<GameObject> shield;
    float waitTime = 1.0f;
    float exitTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

class LegionnaireShootState : public StateMachineBehaviour {
public:
    Ref<RangedWeapon> weapon;
    float waitTime = 1.0f;
    float exitTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

class LegionnaireThrowGrenadeState : public StateMachineBehaviour {
public:
    Ref<GrenadeLauncher> launcher;
    float waitTime = 1.0f;
    float exitTime = 0.0f;

    void LoadFields(const BehaviourFields& fields) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
