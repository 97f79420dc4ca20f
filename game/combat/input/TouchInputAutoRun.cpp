/*
 * Follows one finger on each side of the screen's middle and turns landings, lifts and swipes into
 * hero calls. The subclass's actsOnLanding gates the calls made on landing and the fire release,
 * while the run order on a left lift goes out in either scheme. Tracking flags change regardless
 * of that answer, so both schemes claim and free fingers alike.
 */
#include "game/combat/input/TouchInputAutoRun.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/input/InputHelper.h"

#include "engine/platform/Screen.h"

namespace Grimward {

void TouchInputTwoZones::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void TouchInputTwoZones::OnEnable() {
    Reset();
}

void TouchInputTwoZones::Start() {
    m_pixelDragThreshold = pixelDragThreshold * Screen::dpi / 160.0f;
}

void TouchInputTwoZones::Reset() {
    m_trackRun = false;
    m_trackFire = false;
}

void TouchInputTwoZones::Update() {
    HandleTouches(InputHelper::GetTouches());
}

void TouchInputTwoZones::HandleTouches(const std::vector<Touch>& touches) {
    Hero* hero = m_hero.get();
    if (!hero) return;
    for (const Touch& touch : touches) HandleTouch(*hero, touch);
}

void TouchInputTwoZones::HandleTouch(Hero& hero, const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // A finger on a HUD control belongs to the control; the other fingers still count.
        if (InputHelper::IsPointerOverUIObject(touch.position)) return;
        if (touch.position.x > static_cast<float>(Screen::width / 2)) {
            // A second finger on a side already claimed is ignored until the first one frees it,
            // so the hero gets no repeated press.
            if (m_trackFire) return;
            m_trackFire = true;
            m_FireFingerIdTracker = touch.fingerId;
            m_fireTouchInitPosition = touch.position;
            if (actsOnLanding()) hero.ShootPressed(true);
        } else {
            if (m_trackRun) return;
            m_trackRun = true;
            m_RunFingerIdTracker = touch.fingerId;
            m_runTouchInitPosition = touch.position;
            if (actsOnLanding()) hero.RunPressed(false);
        }
        return;
    }
    const bool lifted = IsTouchLifted(touch.phase);
    if (m_trackFire && touch.fingerId == m_FireFingerIdTracker && lifted) {
        if (actsOnLanding()) hero.ShootPressed(false);
        m_trackFire = false;
    }
    if (!m_trackRun || touch.fingerId != m_RunFingerIdTracker) return;
    if (lifted) {
        // Tracking ends here, but the swipe test below still runs for this touch, so a lift can
        // resume the run and then slide or dodge.
        hero.RunPressed(true);
        m_trackRun = false;
    }
    // A cancelled finger never swipes: the system, not the player, lifted it.
    if (touch.phase == slidePhase && touch.phase != TouchPhase::Canceled &&
        Vector2::Distance(touch.position, m_runTouchInitPosition) > m_pixelDragThreshold) {
        hero.RunPressed(true);
        // When slidePhase is a phase before the lift, this stops the same drag from swiping again
        // on later frames.
        m_trackRun = false;
        // From y 300, a swipe ending at 380 slides; one ending at 220, or level at 300, dodges.
        if (touch.position.y > m_runTouchInitPosition.y)
            hero.SlidePressed();
        else
            hero.DodgePressed();
    }
}

} // namespace Grimward
