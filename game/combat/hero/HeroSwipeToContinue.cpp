/*
 * Follows one finger that went down in the left half of the screen and turns a long enough drag
 * into a slide. Start copies the drag settings from the hero's touch input, Update tracks the
 * finger, and success deactivates the object.
 */
#include "game/combat/hero/HeroSwipeToContinue.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/input/InputHelper.h"
#include "game/combat/input/TouchInput.h"

#include "engine/platform/Screen.h"

namespace Grimward {

void HeroSwipeToContinue::Start() {
    m_hero = BattleScene::ME ? BattleScene::ME->hero.get() : nullptr;
    if (!m_hero) return;
    if (auto* touch = m_hero->gameObject()->GetComponent<TouchInput>()) {
        // Scales the threshold from a 160 dpi base: 20 becomes 40 pixels on a 320 dpi screen.
        m_pixelDragThreshold = touch->pixelDragThreshold * Screen::dpi / 160.0f;
        m_slidePhase = touch->slidePhase;
    }
}

void HeroSwipeToContinue::Update() {
    if (!m_hero) return;
    for (const Touch& touch : InputHelper::GetTouches()) {
        if (touch.phase == TouchPhase::Began) {
            if (!m_trackRun && touch.position.x < static_cast<float>(Screen::width / 2)) {
                m_trackRun = true;
                m_RunFingerIdTracker = touch.fingerId;
                m_touchInitPosition = touch.position;
            }
            continue;
        }
        if (!m_trackRun || touch.fingerId != m_RunFingerIdTracker) continue;
        // The finger is released here, but the swipe test below still runs for this touch, so a
        // slide phase of Ended works.
        if (IsTouchLifted(touch.phase)) m_trackRun = false;
        if (touch.phase == m_slidePhase &&
            Vector2::Distance(touch.position, m_touchInitPosition) > m_pixelDragThreshold) {
            m_hero->RunPressed(false);
            m_trackRun = false;
            m_hero->SlidePressed();
            Close();
            return;
        }
    }
}

void HeroSwipeToContinue::Close() {
    gameObject()->SetActive(false);
}

} // namespace Grimward
