#pragma once
#include "game/Prelude.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

// Closes the engine's plain state callbacks: scene-linked behaviours only see the phases below, so a
// subclass cannot split its work between both callback sets by accident.
class SealedSMB : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) final {}
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) final {}
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) final {}
    using StateMachineBehaviour::OnStateEnter;
    using StateMachineBehaviour::OnStateExit;
    using StateMachineBehaviour::OnStateUpdate;
};

// A state behaviour bound at run time to the owner component of the animated object (a Hero or an
// Enemy). The engine's enter/update/exit are split into finer phases:
//   enter -> blend-in frames -> post-enter (first settled frame) -> steady frames
//         -> pre-exit (a transition out starts) -> blend-out frames -> exit
// A state left while still blending in gets only enter, its blend frames and exit.
template <class T> class SceneLinkedSMB : public SealedSMB {
public:
    // Binds every SceneLinkedSMB<T> of the animator's current controller to `owner`, then calls
    // each one's OnStart.
    static void Initialise(Animator* animator, T* owner) {
        if (!animator) return;
        for (SceneLinkedSMB<T>* smb : animator->GetBehaviours<SceneLinkedSMB<T>>()) {
            smb->m_MonoBehaviour = owner;
            smb->OnStart(*animator);
        }
    }

    T* owner() const { return m_MonoBehaviour.get(); }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex,
                      AnimatorControllerPlayable controller) final {
        m_FirstFrameHappened = false;
        OnSLStateEnter(animator, stateInfo, layerIndex);
        OnSLStateEnter(animator, stateInfo, layerIndex, controller);
    }

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex,
                       AnimatorControllerPlayable controller) final {
        OnSLStateUpdate(animator, stateInfo, layerIndex);
        const bool inTransition = animator.IsInTransition(layerIndex);
        if (inTransition &&
            animator.GetNextAnimatorStateInfo(layerIndex).fullPathHash == stateInfo.fullPathHash) {
            OnSLTransitionToStateUpdate(animator, stateInfo, layerIndex);
            OnSLTransitionToStateUpdate(animator, stateInfo, layerIndex, controller);
        }
        if (!inTransition && !m_FirstFrameHappened) {
            m_FirstFrameHappened = true;
            OnSLStatePostEnter(animator, stateInfo, layerIndex);
            OnSLStatePostEnter(animator, stateInfo, layerIndex, controller);
        }
        if (!inTransition) {
            OnSLStateNoTransitionUpdate(animator, stateInfo, layerIndex);
            OnSLStateNoTransitionUpdate(animator, stateInfo, layerIndex, controller);
        }
        if (inTransition && !m_LastFrameHappened && m_FirstFrameHappened) {
            m_LastFrameHappened = true;
            OnSLStatePreExit(animator, stateInfo, layerIndex);
            OnSLStatePreExit(animator, stateInfo, layerIndex, controller);
        }
        if (inTransition &&
            animator.GetCurrentAnimatorStateInfo(layerIndex).fullPathHash == stateInfo.fullPathHash) {
            OnSLTransitionFromStateUpdate(animator, stateInfo, layerIndex);
            OnSLTransitionFromStateUpdate(animator, stateInfo, layerIndex, controller);
        }
    }

    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex,
                     AnimatorControllerPlayable controller) final {
        m_LastFrameHappened = false;
        OnSLStateExit(animator, stateInfo, layerIndex);
        OnSLStateExit(animator, stateInfo, layerIndex, controller);
    }

protected:
    virtual void OnStart(Animator& animator) { (void)animator; }
    virtual void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateExit(Animator&, const AnimatorStateInfo&, int) {}
    virtual void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int, AnimatorControllerPlayable) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int,
                                             AnimatorControllerPlayable) {}
    virtual void OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int, AnimatorControllerPlayable) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int,
                                             AnimatorControllerPlayable) {}
    virtual void OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int, AnimatorControllerPlayable) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const AnimatorStateInfo&, int,
                                               AnimatorControllerPlayable) {}
    virtual void OnSLStateExit(Animator&, const AnimatorStateInfo&, int, AnimatorControllerPlayable) {}

    Ref<T> m_MonoBehaviour;
    bool m_FirstFrameHappened = false;
    bool m_LastFrameHappened = false;
};

} // namespace Grimward
