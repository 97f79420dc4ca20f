/*
 * Drives the sibling CombatTimer in a loop.
 */
#include "game/combat/ui/TutorialTimer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/combat/ui/CombatTimer.h"

namespace Grimward {

void TutorialTimer::Start() {
    m_timer = GetComponent<CombatTimer>();
    if (m_timer) m_timer->SetTimer(t);
}

void TutorialTimer::Update() {
    t -= Time::deltaTime;
    // The clamp hides the negative stretch: t runs from 4 to below -2, about six seconds a cycle.
    if (m_timer) m_timer->SetTimer(std::clamp(t, 0.0f, kShownMax));
    if (t < kRestBelowZero) t = kCycleStart;
}

} // namespace Grimward
