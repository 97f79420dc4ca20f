#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class Hero;
class VirtualJoystick;

// Drives the hero from one on-screen stick: up runs, down fires, left slides, right dodges; slide
// and dodge requests repeat while the stick is held there.
class JoystickInput : public Behaviour {
public:
    Ref<VirtualJoystick> joystick;
    float speed = 3.0f;
    Ref<Hero> m_hero;
    bool start = false;

    void Tick();

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_steering = false; // the stick pointed somewhere last frame
};

} // namespace Grimward
