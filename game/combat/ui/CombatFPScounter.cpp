/*
 * Averages the frame rates since StartCounter, each taken as the inverse of a frame time smoothed
 * by a tenth of every new difference.
 */
#include "game/combat/ui/CombatFPScounter.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Grimward {

void CombatFPScounter::StartCounter() {
    m_FPStotal = 0;
    m_framesCount = 0;
    m_frameTime = 0;
}

void CombatFPScounter::CountFrame(float dt) {
    m_frameTime += (dt - m_frameTime) * 0.1f;
    m_framesCount += 1;
    // Skips the division while the smoothed time is still zero; such a frame counts but adds no
    // rate.
    if (m_frameTime > 0) m_FPStotal += 1 / m_frameTime;
}

int CombatFPScounter::GetFPS() const {
    if (m_framesCount == 0) return 0;
    return static_cast<int>(std::nearbyint(m_FPStotal / static_cast<float>(m_framesCount)));
}

void CombatFPScounter::Update() {
    CountFrame(Time::unscaledDeltaTime);
}

} // namespace Grimward
