#include "game/combat/battle/TutorialTrigger.h"

#include "engine/physics/Collider.h"
#include "game/combat/hero/Hero.h"

namespace Grimward {

void TutorialTrigger::OnTriggerEnter(Collider* other) {
    // Destroy only takes effect at the end of the frame: a second hero collider must not fire again.
    if (m_fired || !other || !other->GetComponentInParent<Hero>()) return;
    m_fired = true;
    Destroy(gameObject());
    OnEnter.Invoke();
}

} // namespace Grimward
