#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/Damage.h"
#include "game/combat/battle/Faction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Collider;
class Light;
class ParticleSystem;
class Prefab;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace Grimward {

class PointLight;

class ColliderInfo;
class Damageable;

enum class ProjectileDestroyCondition { Never = 0, Range = 1, Age = 2 };

// What a shot creates: carries one Damage to the Damageables it reaches, then ends with an impact.
// The kinds differ in how they travel and what they hit.
class Projectile : public Behaviour {
public:
    ProjectileDestroyCondition DestroyOn = ProjectileDestroyCondition::Age;
    Ref<Light> light;
    // The shot's glow in the lit scenes: flashed up and faded when the shot dies.
    Ref<PointLight> pointLight;
    Ref<ParticleSystem> particleSystem;
    Ref<TrailRenderer> trail;
    std::shared_ptr<Prefab> HitFX;
    float lifetime = 10;

    static constexpr float kTrailDelay = 0.1f;
    static constexpr float kFadeDelay = 1;
    static constexpr float kLightFlash = 2;
    static constexpr float kLightDecay = 0.7f;

    virtual void Init(Grimward::Faction faction, Damage damage, float range, float accuracy, float speed);
    virtual bool IsTimeToDie() const;
    virtual void OnImpact(Transform* at);

    bool alive() const { return m_alive; }
    Grimward::Faction faction() const { return m_faction; }
    const Damage& damage() const { return m_damage; }
    float range() const { return m_range; }
    float speed() const { return m_speed; }
    Vector3 initialPosition() const { return m_initialPosition; }
    float dieTime() const { return m_dieTime; }

protected:
    virtual void OnInit() = 0;
    void Die();

    // The tag of a collider met by a contact; untagged colliders are logged and give null.
    static ColliderInfo* InfoOf(Collider* other);
    // The contact rule of rigid-body and ballistic projectiles: walls stop them, the other side's
    // bodies take the damage and stop them, everything else is passed through.
    void HandleContact(Collider* other);
    // The impact effect at a world pose, then Die.
    void ImpactAt(const Vector3& position, const Quaternion& rotation);

    Grimward::Faction m_faction = Grimward::Faction::Hero;
    Damage m_damage;
    float m_range = 0;
    float m_speed = 0;
    Vector3 m_initialPosition;
    float m_dieTime = 0;
    Ref<Rigidbody> m_rigidbody;
    bool m_alive = false;

private:
    Routine Watch();
    Routine FadeLight();
    bool m_removing = false;
};

} // namespace Grimward
