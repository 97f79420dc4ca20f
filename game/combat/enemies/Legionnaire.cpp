#include "game/combat/enemies/Legionnaire.h"

#include "game/combat/battle/Damageable.h"
#include "game/combat/weapons/GrenadeLauncher.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/enemies/LegionnaireAnimatorStates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Grimward {

void Legionnaire::OnStartCombat() {
    if (grenadeLauncher) grenadeLauncher->Init(damageable ? damageable->faction : Faction::Enemy, 1.0f);
    GiveAnimatorStatesTheirParts();
    stateMachine = std::make_unique<FiniteStateMashine::StateMachine<Legionnaire>>(this);
    stateMachine->ChangeState(&idleState);
}

// A graph built on the animator states finds the shield, shotgun and launcher on this body.
void Legionnaire::GiveAnimatorStatesTheirParts() {
    if (!animator) return;
    for (auto* s : animator->GetBehaviours<LegionnaireChargeState>()) s->shield = shield.get();
    for (auto* s : animator->GetBehaviours<LegionnaireShootState>()) s->weapon = weapon.get();
    for (auto* s : animator->GetBehaviours<LegionnaireThrowGrenadeState>())
        s->launcher = grenadeLauncher.get();
}

void Legionnaire::Update() {
    if (!stateMachine) return;
    // A body started without the director has no death handler: the machine checks for itself.
    if (isDead()) {
        StopMachine();
        return;
    }
    stateMachine->Update();
    ShowState();
}

void Legionnaire::OnDeath() {
    StopMachine();
}

void Legionnaire::StopMachine() {
    if (!stateMachine) return;
    stateMachine.reset();
    if (weapon) weapon->CancelFire();
    if (animator) {
        animator->SetBool("Charge", false);
        animator->SetBool("Dead", true);
    }
}

// The graph only shows what the machine does: the charge run and the idle stance.
void Legionnaire::ShowState() {
    if (animator && stateMachine) animator->SetBool("Charge", stateMachine->currentState() == &chargeState);
}

void Legionnaire::ShieldUp() {
    if (shield) shield->SetActive(true);
    if (damageable) damageable->invincible = true;
}

void Legionnaire::ShieldDown() {
    if (shield) shield->SetActive(false);
    if (damageable) damageable->invincible = false;
}

void Legionnaire::FireShotgun() {
    if (weapon) weapon->Fire(RangedWeapon::Callback{});
    if (animator) animator->SetTrigger("Shoot");
}

void Legionnaire::ThrowGrenade() {
    if (grenadeLauncher) grenadeLauncher->ThrowGrenade();
    if (animator) animator->SetTrigger("ThrowGrenade");
}

void Legionnaire::MoveForward(float distance) {
    // The charge and the retreat move the body themselves: held like every root-motion move.
    Transform* t = transform();
    const Vector3 from = t->position();
    const Vector3 to = from + t->forward() * distance;
    t->SetPosition(rootMotion ? rootMotion->ConstrainMove(from, to, Time::deltaTime)
                              : ConstrainBodyMove(from, to, 0));
}

} // namespace Grimward
