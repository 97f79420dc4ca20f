#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace Grimward {

class Hero;
class VirtualJoystick;

// How the stick's axes map onto the world: the hero's own axes, the world's, or the world's turned a
// quarter turn (for a camera looking across the map).
enum class JoystickSpace { Self = 0, Back = 1, Side = 2 };

// The joystick scheme: the stick moves the hero directly in the physics step (its animations do not
// move it), and the hero fires when the stick is tapped, or, in fire-on-release mode, whenever the stick
// is let go while a living enemy is targeted.
class ArcheroInput : public Behaviour {
public:
    static constexpr float kDefaultSpeed = 3.0f;
    // The hero's root-motion speed when nothing holds it (a slide ends on it too).
    static constexpr float kRestingBaseSpeed = 1.0f;

    Ref<VirtualJoystick> joystick;
    float speed = kDefaultSpeed;
    JoystickSpace joystickSpace = JoystickSpace::Self;
    bool enableFireOnRelease = false;
    bool m_fireOnRelease = false;
    Ref<Hero> m_hero;
    Ref<Rigidbody> m_rigidbody;
    Vector3 offset;

    // One frame: the run flag, the next physics step's offset and, on release, the fire.
    void Tick();
    void FireOnTap(bool state);
    void FireOnRelease(bool state);
    void Fire();

    // The unit walking direction for a stick input (x right, z up) in that space; zero for a centred stick.
    static Vector3 Direction(JoystickSpace space, const Vector3& input, const Transform& self);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool m_fireModeSet = false;   // FireOnRelease was called before the first run
    bool m_tapSubscribed = false; // Fire hangs on the stick's click
    float m_savedBaseSpeed = -1;  // the hero's root-motion speed before this scheme took it (-1: none)
};

} // namespace Grimward
