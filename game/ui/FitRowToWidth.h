#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Shrinks a row of fixed-size cards (a horizontal layout on the same object) just enough that the
// whole row fits its own width: a narrow screen shows every card whole, a wide one at full size.
// A row wider than its rectangle is laid out from its left edge, so the object's pivot sits there.
class FitRowToWidth : public Behaviour {
protected:
    void LateUpdate() override;
};

} // namespace Grimward
