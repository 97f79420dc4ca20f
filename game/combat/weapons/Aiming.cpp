/*
 * Measures how long an aim has been held as a 0 to 1 accuracy and feeds it to the optional HUD.
 * The first update after a stop or reset restarts the ramp.
 */
#include "game/combat/weapons/Aiming.h"

#include "engine/core/Time.h"

namespace Grimward {

void AimingBasic::UpdateAiming(Enemy* enemy) {
    if (!m_isAiming) {
        m_isAiming = true;
        m_aimingTime = Time::time + aimingDuration;
        if (aimingHud) aimingHud->Init();
    }
    if (aimingHud) aimingHud->UpdateVisuals(enemy, GetAimingAccuracy());
}

float AimingBasic::GetAimingAccuracy() const {
    if (!m_isAiming) return 0;
    if (Time::time >= m_aimingTime) return 1;
    // With a duration of 1 and 0.25 seconds left, this gives 0.75.
    return 1 - (m_aimingTime - Time::time) / aimingDuration;
}

void AimingBasic::ResetAiming() {
    m_isAiming = false;
    m_aimingTime = std::numeric_limits<float>::infinity();
    if (aimingHud) aimingHud->StopAiming();
}

void AimingBasic::StopAiming() {
    m_isAiming = false;
    if (aimingHud) aimingHud->StopAiming();
}

} // namespace Grimward
