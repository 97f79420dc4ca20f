#pragma once
#include "game/Prelude.h"
#include "game/combat/enemies/SoldierShotgun.h"

namespace Grimward {

// Sprays within range whenever the director permits, ready or not; walks when it is refused.
class SoldierMinigun : public SoldierShotgun {
protected:
    bool ThinkRangedAttack() override;
    bool ThinkWalk() override;
};

} // namespace Grimward
