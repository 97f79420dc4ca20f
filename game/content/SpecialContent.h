#pragma once
#include "game/Prelude.h"

namespace Grimward::SpecialContent {

// The tabs and panels of the special offers, registered as prefabs under "Specials/".
void Register();

} // namespace Grimward::SpecialContent
