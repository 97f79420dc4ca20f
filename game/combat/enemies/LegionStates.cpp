/*
 * Runs the Legionnaire's fight as code states that hand over to one another through the machine.
 * Idle is the hub: it picks a charge, a blast or a grenade, and each of those returns to idle once
 * its exit time has passed. Entering a state does its one-off work and sets that time; updating it
 * only waits or moves the body.
 */
#include "game/combat/enemies/LegionStates.h"

#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/DropSpawner.h"
#include "game/combat/enemies/Legionnaire.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Grimward {

namespace {
constexpr float kChargeInterval = 10.0f;
constexpr float kShootDistance = 6.0f;
constexpr float kGrenadeMinDistance = 8.0f;
constexpr float kGrenadeMaxDistance = 30.0f;
constexpr float kGrenadeDraw = 0.9f; // a draw above this in a frame throws
constexpr float kActionPause = 1.0f;
constexpr int kRetreatDrops = 7;
} // namespace

// At 5 it shoots, from 6 to 8 it does nothing, at 12 it throws if the draw exceeds 0.9, and at
// exactly 30 it does nothing again.
LegionAttack PickLegionAttack(float distanceToHero) {
    if (distanceToHero < kShootDistance) return LegionAttack::Shoot;
    if (distanceToHero > kGrenadeMinDistance && distanceToHero < kGrenadeMaxDistance &&
        Random::value() > kGrenadeDraw)
        return LegionAttack::Grenade;
    return LegionAttack::None;
}

void LegionIdleState::UpdateState(Machine& machine, Legionnaire& owner) {
    const float now = Time::time;
    // Tested before the attacks, so a due charge wins over a hero standing close. The clock starts
    // at 0: a fight that begins after game time 10 opens with a charge.
    if (now - lastChargeTime > kChargeInterval) {
        machine.ChangeState(&owner.chargeState);
        // Counted from the start of the charge, so a 4 s run leaves about 6 s for the other
        // actions before the next one.
        lastChargeTime = now;
        return;
    }
    switch (PickLegionAttack(owner.DistanceToHero())) {
    case LegionAttack::Shoot:
        machine.ChangeState(&owner.shootState);
        break;
    case LegionAttack::Grenade:
        machine.ChangeState(&owner.throwGrenadeState);
        break;
    case LegionAttack::None:
        break;
    }
}

void LegionChargeState::EnterState(Machine&, Legionnaire& owner) {
    owner.ShieldDown();
    exitTime = Time::time + duration;
}

void LegionChargeState::ExitState(Machine&, Legionnaire& owner) {
    // Restoring the shield on exit rather than in the update ties it to leaving the state,
    // whichever state follows.
    owner.ShieldUp();
}

void LegionChargeState::UpdateState(Machine& machine, Legionnaire& owner) {
    if (Time::time > exitTime) machine.ChangeState(&owner.idleState);
    // Runs even in the frame that asked for idle, so that frame still moves the body.
    owner.MoveForward(owner.speed * Time::deltaTime);
}

void LegionShootState::EnterState(Machine&, Legionnaire& owner) {
    owner.FireShotgun();
    exitTime = Time::time + kActionPause;
}

void LegionShootState::UpdateState(Machine& machine, Legionnaire& owner) {
    if (Time::time > exitTime) machine.ChangeState(&owner.idleState);
}

void LegionThrowGrenadeState::EnterState(Machine&, Legionnaire& owner) {
    owner.ThrowGrenade();
    exitTime = Time::time + kActionPause;
}

void LegionThrowGrenadeState::UpdateState(Machine& machine, Legionnaire& owner) {
    if (Time::time > exitTime) machine.ChangeState(&owner.idleState);
}

void LegionRetreatState::EnterState(Machine&, Legionnaire& owner) {
    exitTime = Time::time + duration;
    // Without a running battle or a spawner the drops are skipped, but the retreat goes ahead.
    if (BattleScene::ME && BattleScene::ME->dropSpawner())
        BattleScene::ME->dropSpawner()->SpawnDrop(owner.transform()->position() + Vector3::up, kRetreatDrops);
}

void LegionRetreatState::UpdateState(Machine& machine, Legionnaire& owner) {
    // The negative distance moves the body backwards while it keeps its facing.
    owner.MoveForward(-owner.speed * Time::deltaTime);
    if (Time::time > exitTime) machine.ChangeState(&owner.idleState);
}

} // namespace Grimward
