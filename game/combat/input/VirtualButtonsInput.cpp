/*
 * Passes on-screen button presses to the Hero on the same object, dropping them while this
 * component is inactive or has no hero.
 */
#include "game/combat/input/VirtualButtonsInput.h"

#include "game/combat/hero/Hero.h"

namespace Grimward {

void VirtualButtonsInput::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void VirtualButtonsInput::Run() {
    if (m_hero && isActiveAndEnabled()) m_hero->RunPressed(false);
}

void VirtualButtonsInput::Slide() {
    if (m_hero && isActiveAndEnabled()) m_hero->SlidePressed();
}

} // namespace Grimward
