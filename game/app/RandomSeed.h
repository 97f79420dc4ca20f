#pragma once
#include "game/Prelude.h"

namespace Grimward {

// Seeds every generator the game draws from: the engine's and the game's own integer generators,
// which otherwise seed themselves from the clock. A run given a seed then deals the same spawns,
// perks and loot every time.
void SeedRandom(int seed);

} // namespace Grimward
