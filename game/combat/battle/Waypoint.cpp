/*
 * Announces itself when a collider whose ColliderInfo marks it as the hero enters; one without
 * that component is logged and otherwise ignored.
 */
#include "game/combat/battle/Waypoint.h"

#include "game/combat/battle/ColliderInfo.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"

namespace Grimward {

void Waypoint::OnTriggerEnter(Collider* other) {
    if (!other) return;
    auto* info = other->GetComponent<ColliderInfo>();
    if (!info) {
        Debug::Log("No ColliderInfo on collider " + other->gameObject()->name);
        return;
    }
    if (info->colliderType == ColliderType::Hero) onHeroCollide(this);
}

} // namespace Grimward
