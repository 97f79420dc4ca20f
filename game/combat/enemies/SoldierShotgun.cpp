/*
 * Offers named actions whose conditions compare the hero's distance with the weapon's range and
 * readiness, then fires through the weapon when BasicAttack is called. Successful shots go into
 * the attack record that OnStartCombat opens. The conditions can overlap: with the hero in range
 * and the weapon ready, both RangedAttack and Idle hold.
 */
#include "game/combat/enemies/SoldierShotgun.h"

#include "game/combat/weapons/RangedWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace Grimward {

float SoldierShotgun::WeaponRange() const {
    return weapon ? weapon->range : 0.0f;
}

bool SoldierShotgun::WeaponReady() const {
    return weapon && weapon->ready();
}

Enemy::ActionMap SoldierShotgun::GetActions() {
    ActionMap map;
    // These are virtual calls, so a subclass changes a condition by overriding its Think method.
    map["RangedAttack"] = [this] { return ThinkRangedAttack(); };
    map["Walk"] = [this] { return ThinkWalk(); };
    map["Idle"] = [this] { return ThinkStop(); };
    return map;
}

bool SoldierShotgun::ThinkRangedAttack() {
    return distanceToHero() < WeaponRange() && WeaponReady();
}

bool SoldierShotgun::ThinkWalk() {
    // The roll comes first, so at 0.5 about half the checks fail at any distance.
    return Probability(walkProbabillity) && distanceToHero() > WeaponRange();
}

bool SoldierShotgun::ThinkStop() {
    return !WeaponReady() || distanceToHero() < WeaponRange();
}

void SoldierShotgun::OnStartCombat() {
    m_record.StartCombat(Time::time);
}

bool SoldierShotgun::BasicAttack() {
    if (isDead() || !weapon) return false;
    const bool fired = weapon->Fire(RangedWeapon::Callback{});
    if (fired) m_record.Landed(Time::time, weapon->damage.physical);
    return fired;
}

void SoldierShotgun::CancelAttack() {
    if (weapon) weapon->CancelFire();
    if (animator) animator->SetBool("Attack1", false);
}

} // namespace Grimward
