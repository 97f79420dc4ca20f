#pragma once
#include "game/Prelude.h"

namespace Grimward {

// What the opening quest "Intro" hands a fresh player (its first three steps): the assault rifle,
// owned and equipped, and 40 yellow energy. Stands in for that quest until it is written; the hub
// calls it once, on a fresh start, before the first battle.
void GrantOpeningKit();

} // namespace Grimward
