#pragma once
#include "game/Prelude.h"
#include "game/combat/weapons/RangedWeapon.h"

namespace Grimward {

// A claw or a bite: strikes the battle's hero at once with the weapon's scaled damage. No range test,
// ammunition or rate: the attack animation decides when it lands.
class EnemyMeleeWeapon : public RangedWeapon {
public:
    bool Fire(Callback onFireComplete) override;
};

} // namespace Grimward
