#include "game/content/CombatContent.h"

namespace Grimward {

void RegisterCombatUIContent() {}

} // namespace Grimward
