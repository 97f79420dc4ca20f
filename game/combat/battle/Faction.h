#pragma once
#include "game/Prelude.h"

namespace Grimward {

// The two sides of a battle; projectiles leave their own side alone.
enum class Faction { Hero = 0, Enemy = 1 };

} // namespace Grimward
