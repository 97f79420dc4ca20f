#pragma once
#include "game/Prelude.h"

#include "engine/core/Transform.h"

namespace Grimward {

class SummonScreen;
class UI;

// The shipments screen with its crate room, registered as the UI's summon screen.
SummonScreen* BuildSummonScreen(Transform* screens, UI& ui);

} // namespace Grimward
