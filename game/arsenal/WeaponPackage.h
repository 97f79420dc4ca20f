#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A marker component on weapon package objects of the scenes; it holds nothing and does nothing.
class WeaponPackage : public Behaviour {};

} // namespace Grimward
