#pragma once
#include <limits>

#include "game/Prelude.h"
#include "game/combat/enemies/StateMachine.h"

namespace Grimward {

class Legionnaire;

// Between charges: shoots up close, sometimes lobs a grenade from afar. Both the code states and
// the animator's idle state decide by it; the grenade's draw is made only within its range.
enum class LegionAttack { None, Shoot, Grenade };
LegionAttack PickLegionAttack(float distanceToHero);

// The Legionnaire's code states. Each Legionnaire owns one object of each, so one Legionnaire's
// charge clock or exit time never moves another's.

// Charges every 10 s; between charges shoots up close and sometimes lobs a grenade from afar.
class LegionIdleState : public CharacterState<LegionIdleState, Legionnaire> {
public:
    float chargeTime = std::numeric_limits<float>::infinity();
    float lastChargeTime = 0.0f; // game time of the last charge

    void EnterState(Machine&, Legionnaire&) override {}
    void ExitState(Machine&, Legionnaire&) override {}
    void UpdateState(Machine& machine, Legionnaire& owner) override;
};

// Shield down, runs forward along its facing for `duration`; the only time it can be hurt.
class LegionChargeState : public CharacterState<LegionChargeState, Legionnaire> {
public:
    float duration = 4.0f;
    float exitTime = 0.0f;

    void EnterState(Machine& machine, Legionnaire& owner) override;
    void ExitState(Machine& machine, Legionnaire& owner) override;
    void UpdateState(Machine& machine, Legionnaire& owner) override;
};

// One shotgun blast, then a second's pause.
class LegionShootState : public CharacterState<LegionShootState, Legionnaire> {
public:
    float exitTime = 0.0f;

    void EnterState(Machine& machine, Legionnaire& owner) override;
    void ExitState(Machine&, Legionnaire&) override {}
    void UpdateState(Machine& machine, Legionnaire& owner) override;
};

// One grenade, then a second's pause.
class LegionThrowGrenadeState : public CharacterState<LegionThrowGrenadeState, Legionnaire> {
public:
    float exitTime = 0.0f;

    void EnterState(Machine& machine, Legionnaire& owner) override;
    void ExitState(Machine&, Legionnaire&) override {}
    void UpdateState(Machine& machine, Legionnaire& owner) override;
};

// Backs off for `duration`, leaving seven drops behind.
class LegionRetreatState : public CharacterState<LegionRetreatState, Legionnaire> {
public:
    float duration = 4.0f;
    float exitTime = 0.0f;

    void EnterState(Machine& machine, Legionnaire& owner) override;
    void ExitState(Machine&, Legionnaire&) override {}
    void UpdateState(Machine& machine, Legionnaire& owner) override;
};

} // namespace Grimward
