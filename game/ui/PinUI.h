#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Grimward {

// Keeps an overlay element on the screen point of a world object (plus a world offset).
class PinUI : public Behaviour {
public:
    Ref<Transform> anchor;
    Vector3 offset;

protected:
    void LateUpdate() override;
};

} // namespace Grimward
