/*
 * Attack permission stands in for the weapon-ready test and, when refused, selects walking.
 */
#include "game/combat/enemies/SoldierMinigun.h"

namespace Grimward {

bool SoldierMinigun::ThinkRangedAttack() {
    return distanceToHero() < WeaponRange() && PermissionToAttack();
}

bool SoldierMinigun::ThinkWalk() {
    return !PermissionToAttack();
}

} // namespace Grimward
