#include "game/combat/input/TouchInputVertical.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/input/InputHelper.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace Grimward {

void TouchInputVertical::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void TouchInputVertical::OnEnable() {
    Reset();
}

void TouchInputVertical::Start() {
    m_pixelDragThreshold = pixelDragThreshold * Screen::dpi / 160.0f;
}

void TouchInputVertical::Update() {
    HandleTouches(InputHelper::GetTouches());
}

void TouchInputVertical::HandleTouches(const std::vector<Touch>& touches) {
    Hero* hero = m_hero.get();
    if (!hero) return;
    if (touches.empty()) {
        m_trackTouch = false;
        hero->RunPressed(false);
        return;
    }
    const float now = Time::time;
    for (const Touch& touch : touches) {
        if (!m_trackTouch) {
            // A finger on a HUD control is skipped; a later finger of the frame may still start.
            if (touch.phase != TouchPhase::Began || InputHelper::IsPointerOverUIObject(touch.position))
                continue;
            m_trackTouch = true;
            m_fingerIdTracker = touch.fingerId;
            m_touchInitPosition = touch.position;
            m_touchStartTime = now;
            continue;
        }
        if (touch.fingerId != m_fingerIdTracker) continue;
        const bool tapTimeOver = now > m_touchStartTime + maxTouchToFireDuration;
        // A quick flick may move and lift within one frame: the drag is judged first. A cancelled
        // finger is a release only, never a tap or a swipe: the system lifted it.
        if (touch.phase != TouchPhase::Canceled &&
            Vector2::Distance(touch.position, m_touchInitPosition) > m_pixelDragThreshold) {
            if (touch.position.y > m_touchInitPosition.y)
                hero->SlidePressed();
            else
                hero->DodgePressed();
            m_trackTouch = false;
        } else if (IsTouchLifted(touch.phase)) {
            if (!tapTimeOver && touch.phase == TouchPhase::Ended) {
                // A tap is one trigger pull: the fire lets go by itself, nothing else would release it.
                hero->ShootPressed(true);
                hero->StartCoroutine(hero->ShootAutoEnd());
            } else
                hero->RunPressed(false);
            m_trackTouch = false;
        } else if (touch.phase == TouchPhase::Stationary && tapTimeOver) {
            hero->RunPressed(true);
        }
    }
}

} // namespace Grimward
