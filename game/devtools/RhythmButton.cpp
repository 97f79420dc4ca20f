/*
 * Holds what the beat buttons share: pointer events turned into OnTap and OnRelease, placement
 * over an enemy, the final hit and a timed miss text. Derived buttons decide what counts and call
 * these helpers from their own updates and presses.
 */
#include "game/devtools/RhythmButton.h"

#include "game/combat/battle/Damage.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace Grimward {

void RhythmButton::OnPointerDown(PointerEventData&) {
    OnTap();
}

void RhythmButton::OnPointerUp(PointerEventData&) {
    OnRelease();
}

float RhythmButton::ApproachSide(float seconds, float base, float grow) {
    const float c = Mathf::Clamp01(seconds);
    // Eases out: with base 156, grow 1.3 and 0.5 s left, the side is 156 × (1 + 1.3 × 0.75) =
    // 308.1, so the circle closes fastest near the end.
    return base * (1 + grow * (1 - (1 - c) * (1 - c)));
}

void RhythmButton::Follow(Enemy* enemy) {
    Camera* cam = Camera::main();
    if (!enemy || !cam) return;
    const Vector3 p = cam->WorldToScreenPoint(enemy->transform()->position() + Vector3(0, kFollowHeight, 0));
    transform()->SetPosition(Vector3(p.x, p.y, 0));
}

void RhythmButton::Hit(Enemy* enemy) {
    if (enemy && enemy->damageable) enemy->damageable->TakeDamage(Damage(kHitDamage));
}

void RhythmButton::StartMiss(Text* miss) {
    StopMiss();
    if (miss) m_missDisplay = StartCoroutine(ShowMiss(miss));
}

void RhythmButton::StopMiss() {
    if (m_missDisplay) StopCoroutine(m_missDisplay);
    m_missDisplay = {};
}

Routine RhythmButton::ShowMiss(Ref<Text> miss) {
    miss->gameObject()->SetActive(true);
    co_await Wait::Realtime(kMissSeconds);
    // Tested again because the button and its text may be destroyed during the wait.
    if (miss) miss->gameObject()->SetActive(false);
}

} // namespace Grimward
