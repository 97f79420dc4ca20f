/*
 * Turns horizontal drag, scaled by frame time, into degrees and applies it on the left, about the
 * fixed up axis.
 */
#include "game/combat/input/AltController.h"

#include "game/combat/hero/Hero.h"

#include "engine/core/Time.h"

namespace Grimward {

void AltController::OnDrag(PointerEventData& eventData) {
    if (!hero) return;
    Transform* t = hero->transform();
    t->SetRotation(Quaternion::AngleAxis(eventData.delta.x * Time::deltaTime, Vector3::up) * t->rotation());
}

} // namespace Grimward
