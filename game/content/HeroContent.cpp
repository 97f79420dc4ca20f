#include "game/content/CombatContent.h"

namespace Grimward {

void RegisterHeroContent() {}

} // namespace Grimward
