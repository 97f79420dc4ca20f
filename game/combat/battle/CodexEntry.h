#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Marks a species presentation model of the template catalogue.
class CodexEntry : public Behaviour {};

} // namespace Grimward
