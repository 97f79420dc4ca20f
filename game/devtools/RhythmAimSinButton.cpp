/*
 * Replaces the base button's wandering with a damped cosine swing along a slowly turning line.
 * Init restarts the swing and picks the line's angle; the base LateUpdate then calls
 * MoveCrosshair, and the base OnTap judges the result.
 */
#include "game/devtools/RhythmAimSinButton.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Grimward {

void RhythmAimSinButton::Init(Enemy* enemy, int tapCount, float fireRate) {
    RhythmAimButton::Init(enemy, tapCount, fireRate);
    m_aimingTime = 0;
    const float z = float(Random::Range(0, 360));
    // The swing line points anywhere; the crosshair itself stays upright.
    if (crosshairParent) crosshairParent->Rotate(Vector3(0, 0, 1), z);
    if (crosshair) crosshair->transform()->Rotate(Vector3(0, 0, 1), -z);
}

float RhythmAimSinButton::amplitude() const {
    return Mathf::Clamp01(1 - m_aimingTime / kDampingTime) * kSwing;
}

void RhythmAimSinButton::MoveCrosshair() {
    m_aimingTime += 2 * Time::deltaTime;
    const float c = std::cos(m_aimingTime);
    // Aiming time runs at double speed: after 2.5 s it is 5, k is 0.5 and the swing reaches at
    // most 50 units. From 10 on, k stays 0 and the crosshair rests at the centre.
    const float k = Mathf::Clamp01(1 - m_aimingTime / kDampingTime);
    if (RectTransform* rt = crosshairRect()) rt->SetLocalPosition(Vector3(c * k * kSwing, 0, 0));
    if (temperatureRing) temperatureRing->SetLocalRotation(Quaternion::Euler(0, 0, c * k * kRingSwing));
    const float turn = kTurnSpeed * Time::deltaTime;
    if (crosshairParent) crosshairParent->Rotate(Vector3(0, 0, 1), turn);
    if (crosshair) crosshair->transform()->Rotate(Vector3(0, 0, 1), -turn);
}

} // namespace Grimward
