#pragma once
#include "game/Prelude.h"

#include "game/combat/input/TouchInputAutoRun.h"

namespace Grimward {

// The auto-run scheme without fire or hold: only the left finger's lift (run on) and its swipe
// (slide up, dodge otherwise) reach the hero.
class TouchInputDodje : public TouchInputTwoZones {
protected:
    bool actsOnLanding() const override { return false; }
};

} // namespace Grimward
