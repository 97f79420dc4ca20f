#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/DropInfo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace Grimward {

class Hero;

// A pick-up on the battle floor: jumps out of a dead enemy, waits, shrinks away after its lifespan,
// or flies to the hero that touched it and hands over its DropInfo.
class Drop : public Behaviour {
public:
    static constexpr float kImmortalLifespan = 9999;
    static constexpr float kLandHeight = 0.5f;
    static constexpr float kGravity = -20;
    static constexpr float kTurnPerFrame = 2;      // degrees about the up axis, every frame
    static constexpr float kShrinkStep = 0.05f;    // per frame once the lifespan is over
    static constexpr float kArriveDistance = 0.3f; // from the hero's position raised by 1 m
    static constexpr float kFlyAcceleration = 20;

    bool immortal = false;
    DropInfo drop;
    Ref<Collider> collider;
    Ref<Hero> hero;
    bool spawned = false;
    float lifespan = 0;
    float m_pickHeight = 1.35f;

    void Init(const DropInfo& info);

    void OnTriggerEnter(Collider* other) override;

protected:
    void Start() override;
    void Update() override;

private:
    Routine Jump();
    Routine Linger();
    Routine PickUp();

    Vector3 m_velocity;
};

} // namespace Grimward
