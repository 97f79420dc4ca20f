#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Grimward {

class Damageable;

enum class ColliderType {
    Hero = 0,
    Enemy = 1,
    Wall = 2,
    Cover = 3,
    Door = 4,
    LevelEnd = 5,
    PowerUp = 6,
    Projectile = 7,
    Waypoint = 8,
    RoomEntrance = 9,
    SpecialBehaviourTrigger = 10,
    BossFight = 11,
};

std::string_view ToString(ColliderType type);

// The tag on every collider of a battle. On a trigger collider it also reacts to the hero entering:
// raises onCollision, and for LevelEnd / BossFight reaches the running battle.
class ColliderInfo : public Behaviour {
public:
    ColliderType colliderType = ColliderType::Hero;
    Ref<Grimward::Damageable> damageable; // the health behind the collider; hits look it up here
    bool destroyOnCollide = false;        // one-shot trigger
    Event<> onCollision;

    bool triggered() const { return m_triggered; }
    // Runs the trigger step for a collider entering this one (the physics callback calls it).
    void HandleEnter(Collider* other);

    void OnTriggerEnter(Collider* other) override;

private:
    bool m_triggered = false;
};

} // namespace Grimward
