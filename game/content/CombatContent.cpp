/*
 * Registers the battle's templates part by part; a static flag makes each call after the first
 * return at once.
 */
#include "game/content/CombatContent.h"

namespace Grimward {

void RegisterCombatContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterRoomContent();
    RegisterHeroContent();
    RegisterWeaponContent();
    RegisterEnemyContent();
    RegisterCombatUIContent();
}

} // namespace Grimward
