#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Grimward {

// Shades an object by one colour computed on the CPU at one point ("_PreShade"), every second frame.
class PreShade : public Behaviour {
public:
    static constexpr int DefaultExecutionOrder = 300;

    Ref<Transform> point;
    bool shadingPointAtBBCenter = true;
    std::vector<Ref<Renderer>> renderers;
    bool render = true;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace Grimward
