/*
 * Moves a crosshair about a button pinned over an enemy and judges each press by how far the
 * crosshair lies from the centre. LateUpdate colours, follows the enemy and then calls the virtual
 * MoveCrosshair, so a derived button can change the motion and keep the judging. OnTap reads the
 * position the last LateUpdate left.
 */
#include "game/devtools/RhythmAimButton.h"

#include "game/combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Grimward {

void RhythmAimButton::Start() {
    crosshairRect();
}

RectTransform* RhythmAimButton::crosshairRect() {
    if (!crosshairRT && crosshair) crosshairRT = RectTransform::Of(crosshair->transform());
    return crosshairRT.get();
}

void RhythmAimButton::Init(Enemy* enemy, int tapCount, float) {
    m_enemy = enemy;
    m_maxTapCount = tapCount;
    m_tapCount = 0;
    if (miss) miss->gameObject()->SetActive(false);
}

bool RhythmAimButton::onTarget() const {
    const RectTransform* rt =
        crosshairRT ? crosshairRT.get() : (crosshair ? RectTransform::Of(crosshair->transform()) : nullptr);
    return rt && rt->localPosition().magnitude() < aimRadius;
}

void RhythmAimButton::LateUpdate() {
    if (m_tapCount >= m_maxTapCount || !m_enemy) return;
    // The colour follows where the previous frame left the crosshair.
    const Color c = onTarget() ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
    if (crosshair) crosshair->color = c;
    if (aim) aim->color = c;
    Follow(m_enemy.get());
    MoveCrosshair();
}

void RhythmAimButton::MoveCrosshair() {
    RectTransform* rt = crosshairRect();
    if (!rt) return;
    const float t = Time::time;
    // Noise runs roughly from 0 to 1, so each axis gets about -0.5 to 0.5, or 125 units at kWander
    // 250. The sine passes zero about every 1.26 s and brings the crosshair through the centre
    // whatever the noise gives.
    const Vector3 wander(Mathf::PerlinNoise(0.5f * t, 0) - 0.5f, Mathf::PerlinNoise(0.5f * t, 0.5f) - 0.5f,
                         0);
    rt->SetLocalPosition(wander * (kWander * std::sin(2.5f * t)));
}

bool RhythmAimButton::OnTap() {
    StopMiss();
    if (m_tapCount >= m_maxTapCount) return false;
    if (!onTarget()) {
        StartMiss(miss.get());
        return false;
    }
    if (miss) miss->gameObject()->SetActive(false);
    if (++m_tapCount >= m_maxTapCount) {
        Hit(m_enemy.get());
        // With the count at its maximum, presses during the 0.2 s before removal return false and
        // LateUpdate stands still.
        Object::Destroy(gameObject(), kRemoveDelay);
    }
    return true;
}

} // namespace Grimward
