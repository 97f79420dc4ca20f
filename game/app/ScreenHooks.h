#pragma once
#include "game/Prelude.h"

namespace Grimward {

// Fills the hooks through which the flows below open screens (the activities' battles, the tasks'
// go-to buttons). Each hook reads the registry at the call, as the flows did when they held the
// screens themselves; UI::Init calls this once the registry is set.
void ConnectScreenHooks();

} // namespace Grimward
