#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Animator;
class Collider;
class Scene;
} // namespace engine

namespace Grimward {

class RangedWeapon;

// The first two-zone character: the left half runs (walks while the right half is also held),
// a left drag slides, the right half shoots; a slide into cover takes cover, an enemy pushes back.
class Excalibur : public Behaviour {
public:
    enum State { Normal = 0, Slide = 1, Cover = 2, Pushed = 3 };
    static constexpr float kSlideEnd = 0.1f;
    static constexpr float kPushSpeed = 35, kPushDecay = 40;

    Ref<Animator> animator;
    Ref<RangedWeapon> weapon;
    float slideSpeed = 20;
    float slideSpeedDecay = 15;
    float runSpeed = 6;
    float walkSpeed = 1;
    bool leftSideHold = false, rightSideHold = false;
    bool slide = false;

    // Leaves the running state and enters this one; an id outside 0..3 leaves no state running.
    void SetState(int id);
    int state() const { return m_state; }
    float currentSpeed() const { return m_speed; }

    // Touch zones: a touch exactly on the middle is in neither half.
    static bool InLeftHalf(float x);
    static bool InRightHalf(float x);

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Tick();
    void ReadHolds();
    void Shoot(bool held);
    void Move(float speed);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void Trigger(std::string_view name);

    int m_state = -1;
    int64_t m_tickedFrame = -1;
    float m_speed = 0; // the run speed, the slide speed or the push speed of the state
    bool m_coverWaited = false;
};

// The movement benches: the two-zone character on a floor with a cover and a dummy enemy, a mover
// with a speed ramp, a curve slide towards a target, and the three prop movers.
void BuildMovementBenchScene(Scene& scene);

} // namespace Grimward
