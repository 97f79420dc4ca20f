#include "game/content/CombatContent.h"

namespace Grimward {

void RegisterWeaponContent() {}

} // namespace Grimward
