#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Prelude.h"

namespace Grimward {

// Pins this object to another object's world position on the chosen axes (the camera rig's root).
class PointConstrain : public Behaviour {
public:
    Ref<Transform> parent;
    bool x = true;
    bool y = true;
    bool z = true;

    void UpdatePosition();

protected:
    void OnEnable() override { UpdatePosition(); }
    void Update() override { UpdatePosition(); }
};

} // namespace Grimward
