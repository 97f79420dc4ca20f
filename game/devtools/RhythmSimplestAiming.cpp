/*
 * Counts one random delay down and shows it as a closing red circle. Init draws the delay,
 * LateUpdate keeps the button on its enemy and lowers the time through Advance, and OnTap judges a
 * press by what is left.
 */
#include "game/devtools/RhythmSimplestAiming.h"

#include "game/combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward {

void SimplestAiming::Init(Enemy* enemy, int, float) {
    m_enemy = enemy;
    m_secondsToTap = Random::Range(kMinCountdown, kMaxCountdown);
    if (auto* rt = RectTransform::Of(approachCircle ? approachCircle->transform() : nullptr)) {
        const float side = ApproachSide(m_secondsToTap, kCircleBase, kCircleGrow);
        rt->SetSizeDelta(Vector2(side, side));
    }
    if (approachCircle) approachCircle->color = Color(1, 0, 0, 1);
    if (miss) miss->gameObject()->SetActive(false);
}

void SimplestAiming::LateUpdate() {
    if (!m_enemy) return;
    Follow(m_enemy.get());
    if (m_secondsToTap > 0) Advance(Time::deltaTime);
}

void SimplestAiming::Advance(float seconds) {
    m_secondsToTap = Mathf::Clamp01(m_secondsToTap - seconds);
    if (!approachCircle) return;
    if (auto* rt = RectTransform::Of(approachCircle->transform())) {
        const float side = ApproachSide(m_secondsToTap, kCircleBase, kCircleGrow);
        rt->SetSizeDelta(Vector2(side, side));
    }
    approachCircle->color = aimed() ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1);
}

bool SimplestAiming::OnTap() {
    // The test uses the tolerance and not aimed(), so verdict and colour can differ: with a
    // tolerance of 0.1, say, a press at 0.05 left counts though the circle is still red. An early
    // press goes through Advance as well, which keeps the circle in step with the time.
    if (m_secondsToTap > tapTiminngTolerance) {
        Advance(earlierTapPenalty);
        StartMiss(miss.get());
        return false;
    }
    StopMiss();
    if (miss) miss->gameObject()->SetActive(false);
    m_hold = true;
    return true;
}

} // namespace Grimward
