#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Prelude.h"

namespace engine {
class Animator;
class ParticleSystem;
class NavMeshAgent;
} // namespace engine

namespace Grimward {

struct Damage;
class Damageable;
class DamageDirector;
class EnemyRootMotion;
class Hero;
class RangedWeapon;

// How the autoplay brain fights this enemy: StandStill means it never runs towards it.
enum class playerAIBehaviour { Default = 0, StandStill = 1 };

// Base of every enemy actor. Behaviour lives in the enemy's animator graph: linked state behaviours
// decide (Think), walk, turn and attack; the kinds supply the decision predicates and the attack step.
class Enemy : public Behaviour {
public:
    using Predicate = std::function<bool()>;
    using ActionMap = std::unordered_map<std::string, Predicate>;

    Grimward::playerAIBehaviour playerAIBehaviour = Grimward::playerAIBehaviour::Default;
    Ref<Animator> animator;
    float dps = 0.0f;        // damage per second in the director's model
    bool melee = false;      // the model lets it walk up before it hurts
    float meleeRange = 0.0f; // subtracted from the distance in the model
    float realSpeed = 0.0f;  // walking speed in the model, units per second
    float initDistance = 0.0f;
    float speed = 0.0f;
    float rotationSpeed = 2.0f;
    float staggerChance = 0.3f;
    bool tough = false;
    bool canBeKnockedDown = false;
    bool ableToWardOff = true;
    float sightRange = 35.0f;
    bool ignoreHealthAdjustment = false;
    Ref<EnemyRootMotion> rootMotion;
    Ref<RangedWeapon> weapon;
    Ref<Damageable> damageable;
    Ref<ParticleSystem> blood;
    Ref<ParticleSystem> bloodExplosion;
    bool knockedDown = false;
    bool decisionMakingLocked = false; // while set, Think decides nothing
    ActionMap actions;
    bool initialized = false;

    Enemy();
    ~Enemy() override;

    float baseHealth() const;
    bool isDead() const;
    bool isKnockedDown() const { return knockedDown; }
    Hero* hero() const { return m_hero.get(); }
    // Straight line from the enemy to the hero; +infinity without a hero.
    float distanceToHero() const;
    // The navigation agent of the body, when the template has one.
    NavMeshAgent* navAgent() const;

    // Called by the difficulty director at room entry (damage scale 1).
    virtual void Init(Hero* hero, float healthScale, float damageScale,
                      std::shared_ptr<DamageDirector> damageDirector);
    // Called by the room right after Init (or alone, in arena rooms).
    void StartCombat();
    // Sets the animator trigger of the first action whose predicate holds; false when none does.
    bool Think(const std::vector<std::string>& options);

    virtual bool BasicAttack() = 0;
    virtual void CancelAttack() = 0;

    void TurnToHero(bool useHeroRealPosition, bool immediate);
    Vector3 HeroDirection(bool useHeroRealPosition) const;

protected:
    virtual void OnInit(float healthScale, float damageScale);
    virtual void OnStartCombat() {}
    virtual void OnDeath() {}
    virtual ActionMap GetActions() = 0;

    bool Probability(float value) const;
    bool PermissionToAttack() const;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    const std::shared_ptr<DamageDirector>& damageDirector() const { return m_damageDirector; }

private:
    void KnockDown();
    Routine KnockedDownExit();
    void TakeDamage(Damage damage);
    void Death();
    void LinkStateBehaviours();
    void Unsubscribe();

    Ref<Hero> m_hero;
    std::shared_ptr<DamageDirector> m_damageDirector;
    bool m_subscribed = false;
};

} // namespace Grimward
