#pragma once
#include <memory>

#include "game/Prelude.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/LegionStates.h"
#include "game/combat/enemies/StateMachine.h"

namespace Grimward {

class GrenadeLauncher;

// A shielded shotgunner driven by a code state machine: charges with its shield down, shoots up
// close and throws grenades from afar. Its machine stops when it dies.
class Legionnaire : public Enemy {
public:
    Ref<GameObject> shield; // shown while the shield is up
    Ref<GrenadeLauncher> grenadeLauncher;
    std::unique_ptr<FiniteStateMashine::StateMachine<Legionnaire>> stateMachine;

    LegionIdleState idleState;
    LegionChargeState chargeState;
    LegionShootState shootState;
    LegionThrowGrenadeState throwGrenadeState;
    LegionRetreatState retreatState;

    bool BasicAttack() override { return true; }
    void CancelAttack() override {}

    void ShieldUp();
    void ShieldDown();
    float DistanceToHero() const { return distanceToHero(); }
    // Called by clip events.
    void FireShotgun();
    void ThrowGrenade();
    // Moves the body along its facing by `distance` (negative: backwards).
    void MoveForward(float distance);

protected:
    ActionMap GetActions() override { return {}; }
    void OnStartCombat() override;
    void OnDeath() override;
    void Update() override;

private:
    void StopMachine();
    void GiveAnimatorStatesTheirParts();
    void ShowState();
};

} // namespace Grimward
