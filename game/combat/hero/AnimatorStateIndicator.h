#pragma once
#include "game/combat/hero/SceneLinkedSMB.h"

#include <string>

namespace Grimward {

class Hero;

// Keeps the animator bool `boolName` true while its state is settled (after the blend-in, before the
// blend-out); the hero's IsKnockedDown/IsGloryKill/IsInCover flags come from it.
class AnimatorStateIndicator : public SceneLinkedSMB<Hero> {
public:
    std::string boolName;

    void LoadFields(const BehaviourFields& fields) override;

protected:
    void OnSLStatePostEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStatePreExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
