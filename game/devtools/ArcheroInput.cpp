#include "game/devtools/ArcheroInput.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/ui/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace Grimward {

void ArcheroInput::Awake() {
    m_hero = gameObject()->GetComponent<Hero>();
}

void ArcheroInput::Start() {
    // A mode chosen before the first run (the sandbox switching straight to fire on release) stands.
    if (!m_fireModeSet) m_fireOnRelease = enableFireOnRelease;
    m_rigidbody = gameObject()->GetComponent<Rigidbody>();
}

void ArcheroInput::OnEnable() {
    HeroRootMotion* motion = m_hero ? m_hero->rootMotion.get() : nullptr;
    // 0 means the other scheme's walk holds it: the root motion's resting speed is the hero's own.
    if (motion && m_savedBaseSpeed < 0)
        m_savedBaseSpeed = motion->baseSpeed > 0 ? motion->baseSpeed : ArcheroInput::kRestingBaseSpeed;
}

void ArcheroInput::OnDisable() {
    offset = Vector3::zero;
    // Nobody holds the stick for the next scheme: a tap's endless fire and the run end here.
    if (m_hero) {
        m_hero->ShootPressed(false);
        m_hero->RunPressed(false);
    }
    // The next scheme moves the hero by its animations again.
    HeroRootMotion* motion = m_hero ? m_hero->rootMotion.get() : nullptr;
    if (motion && m_savedBaseSpeed >= 0) motion->baseSpeed = m_savedBaseSpeed;
    m_savedBaseSpeed = -1;
}

void ArcheroInput::OnDestroy() {
    FireOnTap(false);
}

Vector3 ArcheroInput::Direction(JoystickSpace space, const Vector3& input, const Transform& self) {
    Vector3 direction;
    switch (space) {
    case JoystickSpace::Self:
        direction = self.forward() * input.z + self.right() * input.x;
        break;
    case JoystickSpace::Back:
        direction = Vector3(input.x, 0, input.z);
        break;
    case JoystickSpace::Side:
        direction = Vector3(-input.z, 0, input.x);
        break;
    }
    return direction.sqrMagnitude() > 1e-12f ? direction.normalized() : Vector3::zero;
}

void ArcheroInput::Update() {
    Tick();
}

void ArcheroInput::Tick() {
    Hero* hero = m_hero.get();
    if (!hero) return;
    if (hero->rootMotion) hero->rootMotion->baseSpeed = 0;
    VirtualJoystick* stick = joystick.get();
    const Vector3 input = stick ? stick->inputVector() : Vector3::zero;
    hero->RunPressed(input.magnitude() > 0);
    // The deflection chooses the direction only; the speed is fixed.
    offset = Direction(joystickSpace, input, *transform()) * speed * Time::fixedDeltaTime;
    if (m_fireOnRelease) hero->ShootPressed(hero->currentTarget.isEnemy() && !(stick && stick->pressed()));
}

void ArcheroInput::FixedUpdate() {
    if (offset.sqrMagnitude() <= 0) return;
    if (Rigidbody* body = m_rigidbody.get())
        body->MovePosition(body->position() + offset);
    else
        transform()->SetPosition(transform()->position() + offset);
}

void ArcheroInput::FireOnTap(bool state) {
    if (!joystick || state == m_tapSubscribed) return;
    if (state)
        joystick->onJoysticClicked.Add(this, &ArcheroInput::Fire);
    else
        joystick->onJoysticClicked.Remove(this, &ArcheroInput::Fire);
    m_tapSubscribed = state;
}

void ArcheroInput::FireOnRelease(bool state) {
    m_fireOnRelease = state;
    m_fireModeSet = true;
}

void ArcheroInput::Fire() {
    if (m_hero) m_hero->ShootPressed(true);
}

} // namespace Grimward
