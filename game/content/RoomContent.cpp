#include "game/content/CombatContent.h"

namespace Grimward {

void RegisterRoomContent() {}

} // namespace Grimward
