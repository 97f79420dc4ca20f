/*
 * Chooses between biting, walking, idling, eating and teleporting from whether the hero is
 * present, alive and within weapon range, and does the damage separately in ZombieAttack.
 * BasicAttack reports no shot, so the record opened by OnStartCombat gains damage only through
 * that event method. The conditions are not exclusive, as Walk and Teleport can hold together.
 */
#include "game/combat/enemies/Zombie.h"

#include "game/combat/hero/Hero.h"
#include "game/combat/weapons/RangedWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr int kWalkTypes = 9;              // walk variants 0..8 of the graph
constexpr float kGloryKillStandOff = 3.0f; // stand and watch a finishing move this close
constexpr float kTeleportChance = 0.2f;
} // namespace

bool Zombie::HeroAlive() const {
    Hero* h = hero();
    return h && !h->isDead();
}

float Zombie::WeaponRange() const {
    return weapon ? weapon->range : 0.0f;
}

Enemy::ActionMap Zombie::GetActions() {
    ActionMap map;
    map["MeleeAttack"] = [this] { return HeroAlive() && distanceToHero() < WeaponRange(); };
    map["Walk"] = [this] { return HeroAlive() && distanceToHero() > WeaponRange(); };
    map["Idle"] = [this] {
        Hero* h = hero();
        if (!h) return false;
        return h->isDead() || (h->isGloryKill() && distanceToHero() < kGloryKillStandOff);
    };
    map["Eat"] = [this] { return hero() && hero()->isDead(); };
    map["Teleport"] = [this] {
        if (teleportDisabled) return false;
        // With a hero present, it must be alive and out of reach; with none, the roll is still
        // made.
        if (hero() && !(HeroAlive() && distanceToHero() > WeaponRange())) return false;
        return Probability(kTeleportChance);
    };
    return map;
}

void Zombie::OnStartCombat() {
    m_record.StartCombat(Time::time);
    // The integer range excludes its upper end, giving 0 to 8.
    if (animator) animator->SetFloat("WalkType", static_cast<float>(Random::Range(0, kWalkTypes)));
}

bool Zombie::BasicAttack() {
    return false;
}

void Zombie::CancelAttack() {
    if (weapon) weapon->CancelFire();
    if (animator) animator->SetTrigger("Idle");
}

void Zombie::ZombieAttack() {
    // The hero may have moved since the clip began, so reach is tested again at the moment of the
    // blow.
    if (isDead() || !weapon || distanceToHero() > weapon->range) return;
    if (weapon->Fire(RangedWeapon::Callback{})) m_record.Landed(Time::time, weapon->damage.physical);
}

} // namespace Grimward
