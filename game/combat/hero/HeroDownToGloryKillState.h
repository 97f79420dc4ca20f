#pragma once
#include "game/Prelude.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/combat/hero/SceneLinkedSMB.h"

namespace Grimward {

class Hero;

// Brings the hero in front of the knocked-down enemy during the first pass of the clip.
class HeroDownToGloryKillState : public SceneLinkedSMB<Hero> {
public:
    Vector3 initialPosition;
    Vector3 targetPosition;
    Quaternion initialRotation;
    Quaternion targetRotation;
    static constexpr float kStandOff = 0.3f;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnSLStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace Grimward
