#include "game/content/CombatContent.h"

namespace Grimward {

void RegisterEnemyContent() {}

} // namespace Grimward
