#pragma once
#include "game/Prelude.h"

#include "game/combat/hero/SceneLinkedSMB.h"
#include "game/combat/battle/Target.h"

namespace Grimward {

class Hero;

// The slide: runs the root motion's slide toward the target, untouchable until the slide starts to
// end; reaching an enemy turns it into a slide-melee, reaching a cover into cover.
class HeroSlideState : public SceneLinkedSMB<Hero> {
public:
    bool m_targetReached = false;
    Target target;
    static constexpr float kCoverReach = 0.5f;
    static constexpr float kEnemyReach = 4.0f;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLTransitionToStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                     int layerIndex) override;
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStatePreExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLTransitionFromStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                       int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
