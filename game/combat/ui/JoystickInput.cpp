#include "game/combat/ui/JoystickInput.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/ui/VirtualJoystick.h"

namespace Grimward {

void JoystickInput::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void JoystickInput::Update() {
    Tick();
}

void JoystickInput::OnDisable() {
    // Handing the hero to another scheme must not leave it running or firing.
    const bool steering = m_steering;
    m_steering = false;
    if (!m_hero || !steering) return;
    m_hero->ShootPressed(false);
    m_hero->RunPressed(false);
}

void JoystickInput::Tick() {
    Hero* hero = m_hero.get();
    VirtualJoystick* stick = joystick.get();
    if (!hero || !stick) return;
    if (stick->up()) {
        hero->ShootPressed(false);
        hero->RunPressed(true);
    } else if (stick->down()) {
        hero->ShootPressed(true);
        hero->RunPressed(false);
    } else if (stick->left()) {
        hero->ShootPressed(false);
        hero->RunPressed(false);
        hero->SlidePressed();
    } else if (stick->right()) {
        hero->ShootPressed(false);
        hero->RunPressed(false);
        hero->DodgePressed();
    } else if (m_steering) {
        // Released once when the stick centres, so the autopilot and the keyboard keep the hero
        // while the stick rests.
        hero->ShootPressed(false);
        hero->RunPressed(false);
    }
    m_steering = stick->up() || stick->down() || stick->left() || stick->right();
}

} // namespace Grimward
