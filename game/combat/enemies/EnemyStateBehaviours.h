#pragma once
#include "game/Prelude.h"

namespace Grimward {

// Makes the enemy state behaviours known to animator graph files under their class names, and the
// enemy methods that clip events call (ZombieAttack, ImpAttack, RangedAttack, FireShotgun,
// ThrowGrenade). Safe to call more than once.
void RegisterEnemyStateBehaviours();

} // namespace Grimward
