#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Grimward {

// Lowers a moving part along a curve: the hero's ride in and out of the level.
class Elevator : public Behaviour {
public:
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float distance = 0;
    float duration = 1;
    Ref<Transform> movingPart; // its own transform when not set
    bool loop = false;
    float loopStart = 0;
    Ref<AudioSource> elevatorLoop;
    std::shared_ptr<AudioClip> elevatorStop;

    void StartElevator();
    bool moving() const { return m_moving; }

private:
    Routine Move();
    Transform* part() const { return movingPart ? movingPart.get() : transform(); }

    Vector3 m_initPosition;
    bool m_moving = false;
};

} // namespace Grimward
