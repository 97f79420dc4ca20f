#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Grimward {

// A directional rim light for characters along its transform's forward axis.
class RimLight : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Grimward
