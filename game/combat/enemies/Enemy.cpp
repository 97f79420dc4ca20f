/*
 * Takes an enemy from room entry to death. Init ties it to the hero, the weapon, the director and
 * the damage events; StartCombat then sets the animator graph going, whose state behaviours call
 * back into Think, the turning methods and the attack. Hits come in through the Damageable's
 * events and may push, stagger or fell the enemy, and death cuts those events before telling the
 * director and the rest of the game. Animator, weapon, body motion and Damageable are each
 * optional and tested before use.
 */
#include "game/combat/enemies/Enemy.h"

#include "game/combat/hero/AnimatorExtension.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/DamageDirector.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/hero/SceneLinkedSMB.h"
#include "game/foundation/EventManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

namespace {
constexpr float kGetUpDelay = 2.0f;       // a knocked-down enemy lies this long before it wards off
constexpr float kWardOffStopping = 20.0f; // stopping power of the ward-off blow
constexpr float kKnockDownPush = 0.5f;    // share of the blow's force that pushes a falling enemy
} // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

float Enemy::baseHealth() const {
    return damageable ? damageable->baseHealth : 0.0f;
}

bool Enemy::isDead() const {
    return damageable && damageable->dead;
}

float Enemy::distanceToHero() const {
    Hero* h = m_hero.get();
    // Infinity also keeps EnemyRootMotion::canMove true, so a body without a hero is not held in
    // place.
    if (!h) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(h->transform()->position(), transform()->position());
}

NavMeshAgent* Enemy::navAgent() const {
    return GetComponent<NavMeshAgent>();
}

void Enemy::OnEnable() {
    LinkStateBehaviours();
}

void Enemy::Start() {
    // GetActions is pure virtual and cannot run in the constructor. Init builds the map too; this
    // call serves an enemy that gets no Init.
    actions = GetActions();
}

void Enemy::OnDestroy() {
    Unsubscribe();
}

void Enemy::LinkStateBehaviours() {
    if (animator) SceneLinkedSMB<Enemy>::Initialise(animator.get(), this);
}

void Enemy::Init(Hero* hero, float healthScale, float damageScale,
                 std::shared_ptr<DamageDirector> damageDirector) {
    m_hero = hero;
    if (damageable) {
        damageable->Init(healthScale);
        // Init can run again; the flag keeps the handlers from being added a second time.
        if (!m_subscribed) {
            damageable->onTakeDamage.Add(this, &Enemy::TakeDamage);
            damageable->onDeath.Add(this, &Enemy::Death);
            m_subscribed = true;
        }
    }
    m_damageDirector = std::move(damageDirector);
    if (weapon) {
        weapon->Init(damageScale);
        if (damageable) weapon->faction = damageable->faction;
    }
    actions = GetActions();
    // Comes after the health and weapon setup, so a kind's override can build on the scaled
    // values; `initialized` is still false here.
    OnInit(healthScale, damageScale);
    initialized = true;
}

void Enemy::OnInit(float healthScale, float damageScale) {
    (void)healthScale;
    (void)damageScale;
}

void Enemy::StartCombat() {
    // Linked before CombatStart is set, so the state behaviours know their owner when the graph
    // moves on.
    LinkStateBehaviours();
    if (animator) animator->SetBool("CombatStart", true);
    if (rootMotion) rootMotion->Init(speed, rotationSpeed);
    OnStartCombat();
}

// The order of `options` is the priority, and each name is both the key in `actions` and the
// animator trigger. With {A, B, C}, A refusing and B agreeing, trigger B is set and C is never
// asked.
bool Enemy::Think(const std::vector<std::string>& options) {
    if (decisionMakingLocked) return false;
    for (const std::string& name : options) {
        const auto it = actions.find(name);
        if (it == actions.end()) {
            Debug::LogError("State decision list containns action " + name +
                            ", but I can't find it in the actions dictionary.");
            continue;
        }
        // An empty predicate counts as a refusal; calling it would throw.
        if (it->second && it->second()) {
            if (animator) animator->SetTrigger(name);
            return true;
        }
    }
    return false;
}

bool Enemy::Probability(float value) const {
    return Random::value() < value;
}

bool Enemy::PermissionToAttack() const {
    // Without a director nobody rations the attacks, so permission is always given.
    return m_damageDirector ? m_damageDirector->PermissionToAttack() : true;
}

void Enemy::TakeDamage(Damage damage) {
    if (blood) blood->Play();
    if (damage.melee > 0.0f && !knockedDown && damageable && !damageable->dead && canBeKnockedDown) {
        KnockDown();
        if (rootMotion) {
            rootMotion->AddForce(damage.force * kKnockDownPush);
            // The force points away from the striker, so its opposite turns the enemy to face the
            // blow.
            rootMotion->LookAtDirection(-damage.force);
        }
    }
    // KnockDown has already set the flag for a felling blow, so this line leaves its halved push
    // alone; AddForce replaces the force rather than adding to it. A force of 8 that fells stays
    // at 4.
    if (!knockedDown && rootMotion) rootMotion->AddForce(damage.force * damage.stoppingPower);
    if (Probability(staggerChance) && animator)
        AnimatorExtension::SetTriggerOneFrame(animator.get(), "Hit", this);
}

void Enemy::KnockDown() {
    if (knockedDown) return;
    knockedDown = true;
    if (animator) animator->SetBool("KnockedDown", true);
    // Only KnockedDownExit clears the flag in this class, so an enemy unable to ward off stays
    // down.
    if (ableToWardOff) StartCoroutine(KnockedDownExit());
}

Routine Enemy::KnockedDownExit() {
    co_await Wait::Seconds(kGetUpDelay);
    // The enemy may have died while lying; it then neither rises nor strikes.
    if (isDead()) co_return;
    knockedDown = false;
    if (animator) animator->SetBool("KnockedDown", false);
    // The blow has no range test: a hero who walked away is still struck.
    if (!weapon) co_return;
    Hero* h = m_hero.get();
    Damageable* target = h ? h->damageable() : nullptr;
    if (!target) co_return;
    // A copy, so the raised stopping power does not stick to the weapon's later shots.
    Damage blow = weapon->damage;
    blow.stoppingPower = kWardOffStopping;
    target->TakeDamage(blow);
}

void Enemy::Death() {
    Unsubscribe();
    // The director may be the last owner left; hold it through the call.
    if (const auto director = m_damageDirector) director->EnemyKilled(this);
    if (animator) animator->SetBool("Dead", true);
    // A corpse no longer steers or blocks the living.
    if (NavMeshAgent* agent = navAgent()) agent->SetEnabled(false);
    // The kind's own death work is done before listeners of the global event hear of the kill.
    OnDeath();
    EventManager::TriggerEvent(ZVEvent::EnemyKilled);
}

void Enemy::Unsubscribe() {
    // Both Death and OnDestroy come here; the second call finds the flag down and does nothing.
    if (!m_subscribed) return;
    m_subscribed = false;
    if (!damageable) return;
    damageable->onTakeDamage.Remove(this, &Enemy::TakeDamage);
    damageable->onDeath.Remove(this, &Enemy::Death);
}

void Enemy::TurnToHero(bool useHeroRealPosition, bool immediate) {
    Hero* h = m_hero.get();
    if (!h) return;
    Vector3 target = h->transform()->position();
    if (!useHeroRealPosition && BattleScene::ME) target = BattleScene::ME->LastSeenHeroPosition();
    if (rootMotion) {
        rootMotion->SetLookTarget(target);
        // The target set above still matters after the snap: otherwise the next Step would turn
        // the body back towards the old one.
        if (immediate) rootMotion->LookAt(target);
    }
}

// A unit vector that keeps the height difference, unlike SetLookTarget, which flattens it. Without
// a hero it is the enemy's own forward.
Vector3 Enemy::HeroDirection(bool useHeroRealPosition) const {
    Hero* h = m_hero.get();
    if (!h) return transform()->forward();
    Vector3 target = h->transform()->position();
    if (!useHeroRealPosition && BattleScene::ME) target = BattleScene::ME->LastSeenHeroPosition();
    return (target - transform()->position()).normalized();
}

} // namespace Grimward
