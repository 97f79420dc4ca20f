/*
 * Routes touches to the hero by where each finger lands. The Began phase claims a side for a
 * finger id, and later phases act only when the id matches, so running and firing work
 * independently. Enabling the component drops both claims, and Start converts the swipe threshold
 * to pixels for the screen's density.
 */
#include "game/combat/input/TouchInput.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroWeaponManager.h"
#include "game/combat/input/InputHelper.h"
#include "game/combat/weapons/RangedWeapon.h"

#include "engine/platform/Screen.h"

namespace Grimward {

// A missing hero, weapon manager or weapon counts as not empty, so the press goes to shooting
// rather than melee.
bool ClipInHandEmpty(Hero* hero) {
    if (!hero || !hero->weaponManager) return false;
    RangedWeapon* weapon = hero->weaponManager->currentWeapon();
    return weapon && weapon->ammo <= 0;
}

void TouchInput::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void TouchInput::OnEnable() {
    Reset();
}

void TouchInput::Start() {
    // At 320 dpi the default 20 becomes 20 * 320 / 160 = 40 pixels.
    m_pixelDragThreshold = pixelDragThreshold * Screen::dpi / 160.0f;
}

void TouchInput::Reset() {
    m_trackRun = false;
    m_trackFire = false;
}

void TouchInput::Update() {
    HandleTouches(InputHelper::GetTouches());
}

void TouchInput::HandleTouches(const std::vector<Touch>& touches) {
    if (!m_hero) return;
    for (const Touch& touch : touches) HandleTouch(touch);
}

void TouchInput::HandleTouch(const Touch& touch) {
    Hero* hero = m_hero.get();
    if (!hero) return;
    if (touch.phase != TouchPhase::Began) {
        const bool lifted = IsTouchLifted(touch.phase);
        if (m_trackFire && touch.fingerId == m_FireFingerIdTracker && lifted) {
            hero->ShootPressed(false);
            m_trackFire = false;
        }
        if (m_trackRun && touch.fingerId == m_RunFingerIdTracker) {
            if (lifted) {
                hero->RunPressed(false);
                m_trackRun = false;
            }
            // A cancelled finger never swipes: the system, not the player, lifted it.
            const bool swipePhase = touch.phase == slidePhase && touch.phase != TouchPhase::Canceled;
            // With slidePhase at Ended, the lift above has already released the run and cleared
            // m_trackRun, but this test still runs in the same call, so one lift can both stop the
            // run and slide.
            if (swipePhase &&
                Vector2::Distance(touch.position, m_runTouchInitPosition) > m_pixelDragThreshold) {
                hero->RunPressed(false);
                m_trackRun = false;
                hero->Slide(touch.position - m_runTouchInitPosition);
            }
        }
        return;
    }
    // The upper part of the screen belongs to the HUD; this finger starts nothing, the others of the
    // frame are still handled.
    if (touch.position.y > static_cast<float>(Screen::height / 2)) return;
    if (touch.position.x > static_cast<float>(Screen::width / 2)) {
        if (m_trackFire) return;
        m_trackFire = true;
        m_FireFingerIdTracker = touch.fingerId;
        m_fireTouchInitPosition = touch.position;
        // The finger is tracked in both cases, so lifting it after a melee press also sends
        // ShootPressed(false).
        if (ClipInHandEmpty(hero))
            hero->MeleePressed();
        else
            hero->ShootPressed(true);
        return;
    }
    if (m_trackRun) return;
    m_trackRun = true;
    m_RunFingerIdTracker = touch.fingerId;
    m_runTouchInitPosition = touch.position;
    hero->RunPressed(true);
}

} // namespace Grimward
