/*
 * Picks a landing point when the state is entered, holds it to ground the body could walk on, then
 * flashes. One mode scatters around a remembered spot, the other closes in on the hero; both
 * finish through MoveTo and PlayEffect, which rely on the owner check made on entry.
 */
#include "game/combat/enemies/EnemyTeleport.h"

#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/battle/OnHitFlash.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

namespace Grimward {

namespace {
const Color kTeleportFlash(0.0f, 0.5f, 1.0f, 1.0f);
}

void EnemyTeleport::LoadFields(const BehaviourFields& fields) {
    inPlace = fields.GetBool("inPlace", inPlace);
    teleportDistance = fields.GetFloat("teleportDistance", teleportDistance);
}

void EnemyTeleport::OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) {
    Enemy* enemy = owner();
    if (!enemy) return;
    if (inPlace) {
        // The anchor is taken once. Measuring from the current position instead would let repeated
        // jumps drift away.
        if (!init) {
            inPlacePosition = enemy->transform()->position();
            init = true;
        }
        // Two separate draws cover a square, not a circle: with a distance of 4 a corner lies
        // about 5.7 away.
        const float x = Random::Range(-teleportDistance, teleportDistance);
        const float z = Random::Range(-teleportDistance, teleportDistance);
        MoveTo(inPlacePosition + Vector3(x, 0.0f, z));
        PlayEffect();
        return;
    }
    const float range = enemy->weapon ? enemy->weapon->range : 0.0f;
    const float gap = enemy->distanceToHero() - range;
    // Already within weapon range: neither jump nor flash.
    if (gap < 0.0f) return;
    // With range 3 and the hero 10 away the gap is 7: teleportDistance 5 gives 5, while 9 is cut
    // to 7.
    MoveTo(enemy->transform()->position() + enemy->HeroDirection(false) * std::min(gap, teleportDistance));
    PlayEffect();
}

// The jump ends where a walk would: on the walkable floor and short of a closed door (the agent
// follows the body on its next step).
void EnemyTeleport::MoveTo(const Vector3& position) {
    Enemy* enemy = owner();
    const float radius = enemy->rootMotion ? enemy->rootMotion->bodyRadius() : 0.0f;
    enemy->transform()->SetPosition(ConstrainBodyMove(enemy->transform()->position(), position, radius));
}

void EnemyTeleport::PlayEffect() {
    if (OnHitFlash* flash = owner()->GetComponentInChildren<OnHitFlash>(true))
        flash->PlayEffect(kTeleportFlash);
}

} // namespace Grimward
