#pragma once
#include "game/Prelude.h"

namespace Grimward {

// The page a store screen opens on; passed along and kept in screen settings, never saved.
enum class StorePage { Default = 0, Credits = 1, Crystals = 2, WeaponXP = 3, Lootboxes = 4 };

} // namespace Grimward
