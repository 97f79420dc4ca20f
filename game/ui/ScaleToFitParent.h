#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Shrinks a panel laid out for the 16:9 reference uniformly, never beyond its own size, so that it
// stays within its parent less a margin: a 4:3 screen shows the whole popup, slightly smaller.
class ScaleToFitParent : public Behaviour {
public:
    float margin = 20;

protected:
    void LateUpdate() override;
};

} // namespace Grimward
