#pragma once
#include "game/Prelude.h"

namespace Grimward {

// Hands the battle map generators to Level::GetMap: a copy of the hand-made map a level names, else
// a generated chain of rooms. Called at start-up, and by whatever builds a battle without the game.
void RegisterMapGenerators();

} // namespace Grimward
