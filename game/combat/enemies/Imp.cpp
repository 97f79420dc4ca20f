/*
 * Decides when an imp claws, throws, walks or idles, and carries out the attacks. GetActions
 * supplies named conditions that combine distance, chance and the shared hive mind's consent; the
 * clip events then fire the weapons. An imp joins the mind in OnInit and leaves it on death or
 * destruction, so the mind's count and its choice of nearest imp follow the living.
 */
#include "game/combat/enemies/Imp.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/battle/Map.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/enemies/ImpHiveMind.h"

#include "engine/anim/Animator.h"

namespace Grimward {

namespace {
constexpr float kRangedChance = 0.9f;
constexpr float kMinRangedDistance = 5.0f; // closer than this an imp walks in to claw
constexpr float kWanderChance = 0.007f;
constexpr float kApproachChance = 0.35f;
constexpr float kIdleChance = 0.07f;

// The battle an imp fights in: the running battle's map, else the map the imp stands in.
Map* BattleOf(const Imp& imp) {
    if (BattleScene::ME && BattleScene::ME->map) return BattleScene::ME->map.get();
    return imp.GetComponentInParent<Map>(true);
}
} // namespace

bool Imp::GloryKill() const {
    return hero() && hero()->isGloryKill();
}

Enemy::ActionMap Imp::GetActions() {
    ActionMap map;
    map["MeleeAttack"] = [this] { return weapon && distanceToHero() < weapon->range; };
    map["RangedAttack"] = [this] {
        // The order matters: PermissionToShoot counts a shot whenever it agrees, so chance, range
        // and readiness are tested before it. Asked earlier, it would spend the ration on imps
        // that cannot throw.
        return hero() && Probability(kRangedChance) && weapon2 && distanceToHero() < weapon2->range &&
               weapon2->ready() && distanceToHero() > kMinRangedDistance && hiveMind &&
               hiveMind->PermissionToShoot(this) && !GloryKill() && PermissionToAttack();
    };
    map["Walk"] = [this] {
        // Any one of three reasons is enough: a rare stray step, a hero closer than 5 outside a
        // glory kill, or a successful draw by the imp nearest to the hero.
        return Probability(kWanderChance) || (distanceToHero() < kMinRangedDistance && !GloryKill()) ||
               (Probability(kApproachChance) && hiveMind && hiveMind->PermissionToWalk(this));
    };
    map["Idle"] = [this] { return Probability(kIdleChance); };
    return map;
}

void Imp::OnInit(float healthScale, float damageScale) {
    if (weapon2) {
        weapon2->Init(damageScale);
        if (damageable) weapon2->faction = damageable->faction;
    }
    // A mind outlives its battle only as long as no imp of the next battle is set up.
    Map* battle = BattleOf(*this);
    // The first imp of a battle makes the mind, and later ones find the same battle and join it.
    if (!hiveMind || hiveMind->battle.get() != battle) {
        hiveMind = std::make_shared<ImpHiveMind>(healthScale);
        hiveMind->battle = battle;
    }
    hiveMind->RegisterMind(this);
}

void Imp::LeaveHiveMind() {
    if (hiveMind) hiveMind->UnregisterMind(this);
}

void Imp::OnDeath() {
    LeaveHiveMind();
}

void Imp::OnDestroy() {
    // Repeats the call made on death for imps removed without dying; a second removal finds
    // nothing to erase.
    LeaveHiveMind();
    Enemy::OnDestroy();
}

bool Imp::BasicAttack() {
    return weapon && weapon->Fire(RangedWeapon::Callback{});
}

void Imp::CancelAttack() {
    if (weapon) weapon->CancelFire();
    if (animator) animator->SetBool("Attack1", false);
}

void Imp::ImpAttack() {
    // Range is measured again at the moment of the blow, so a hero who stepped away during the
    // swing is not clawed.
    if (weapon && distanceToHero() < weapon->range) weapon->Fire(RangedWeapon::Callback{});
}

void Imp::RangedAttack() {
    if (weapon2) weapon2->Fire(RangedWeapon::Callback{});
}

} // namespace Grimward
