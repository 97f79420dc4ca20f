/*
 * Counts down to a press, then fills a bar while the finger stays down. LateUpdate shrinks the
 * circle, OnTap judges the timing and starts the Hold coroutine, and OnRelease only clears m_hold,
 * which Hold notices on its next frame. The enemy is hit when the bar fills, but the button goes
 * only after the finger lifts.
 */
#include "game/devtools/RhythmHoldButton.h"

#include "game/combat/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Grimward {

void RhythmHoldButton::Init(Enemy* enemy, int tapCount, float fireRate) {
    m_enemy = enemy;
    SetProgress(0);
    m_totalHoldTime = float(tapCount) * fireRate;
    m_secondsToTap = kCountdown;
    ResizeCircle();
    if (miss) miss->gameObject()->SetActive(false);
}

void RhythmHoldButton::SetProgress(float value) {
    if (progressBar) progressBar->fillAmount = value;
}

void RhythmHoldButton::LateUpdate() {
    if (!m_enemy) return;
    Follow(m_enemy.get());
    if (m_secondsToTap > 0) {
        m_secondsToTap -= Time::deltaTime;
        ResizeCircle();
    }
}

void RhythmHoldButton::ResizeCircle() {
    if (auto* rt = RectTransform::Of(approachCircle ? approachCircle->transform() : nullptr)) {
        const float side = ApproachSide(m_secondsToTap, kCircleBase, kCircleGrow);
        rt->SetSizeDelta(Vector2(side, side));
    }
}

bool RhythmHoldButton::OnTap() {
    if (completed) return false;
    if (m_secondsToTap > tapTiminngTolerance) {
        // The penalty is negative, so subtracting it lengthens the wait: a press with 0.3 s left
        // sets it to 0.7 s. Resizing at once shows the circle growing back.
        m_secondsToTap -= earlierTapPenalty;
        ResizeCircle();
        StartMiss(miss.get());
        return false;
    }
    StopMiss();
    if (miss) miss->gameObject()->SetActive(false);
    m_hold = true;
    // One hold routine at a time: a second finger must not count the same held time twice.
    if (!m_holdRoutine.isRunning()) m_holdRoutine = StartCoroutine(Hold());
    return true;
}

Routine RhythmHoldButton::Hold() {
    for (;;) {
        if (!m_hold) {
            // Reached after a release. An unfinished hold just ends and keeps m_holdTime, from
            // which the next press goes on.
            if (completed) Object::Destroy(gameObject(), kRemoveDelay);
            co_return;
        }
        m_holdTime += Time::deltaTime;
        // A total of zero counts as full at once and avoids the division.
        m_progress = Mathf::Clamp01(m_totalHoldTime > 0 ? m_holdTime / m_totalHoldTime : 1);
        SetProgress(m_progress);
        // The flag makes the hit happen once although the loop goes on while the finger is down.
        if (m_progress >= 1 && !completed) {
            completed = true;
            Hit(m_enemy.get());
        }
        co_await Wait::Frame();
    }
}

} // namespace Grimward
