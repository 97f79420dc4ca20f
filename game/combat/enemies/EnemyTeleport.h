#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/hero/SceneLinkedSMB.h"

#include "engine/math/Vector3.h"

namespace Grimward {

// On entry, jumps the enemy: towards the hero up to `teleportDistance` (never inside its weapon
// range), or, in place, to a random spot around where it first stood; a blue flash shows it.
class EnemyTeleport : public SceneLinkedSMB<Enemy> {
public:
    bool inPlace = false;
    float teleportDistance = 0.0f;
    bool init = false;
    Vector3 inPlacePosition;

    void LoadFields(const BehaviourFields& fields) override;

protected:
    void OnSLStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void PlayEffect();
    void MoveTo(const Vector3& position);
};

} // namespace Grimward
