#pragma once
#include "game/Prelude.h"

#include <string>

namespace Grimward {

// The crates of the crate screens, one look per resourceName: the icon "UI/Lootboxes/<name>" and
// the animated model "Lootboxes/<name>" (animator "Lootbox", bool "Open": closed to open).
namespace CrateContent {

inline constexpr const char* kModelFolder = "Lootboxes/";
inline constexpr const char* kAnimator = "Lootbox";

void Register();

} // namespace CrateContent
} // namespace Grimward
