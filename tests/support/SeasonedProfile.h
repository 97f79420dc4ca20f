#pragma once
// A player well into act 2, for tests that walk the screens such a player reaches.
#include <initializer_list>

#include "game/foundation/ItemType.h"

namespace Grimward {
// Equips `weapons` in that order (a later one takes an earlier one's slot), adds energy, crystals
// and credits, and moves the campaign on fourteen steps.
void SeasonedProfile(std::initializer_list<ItemType> weapons);
} // namespace Grimward
