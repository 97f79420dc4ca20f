/*
 * Hands trigger contacts to the contact rule shared with ballistic projectiles.
 */
#include "game/combat/weapons/ProjectileRigidbody.h"

namespace Grimward {

void ProjectileRigidbody::OnTriggerEnter(Collider* other) {
    HandleContact(other);
}

} // namespace Grimward
