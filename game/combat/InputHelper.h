#pragma once
#include "game/Prelude.h"

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Grimward {

// Touch queries shared by the battle controls and the interface.
class InputHelper {
public:
    // The touches on the device this frame (empty when no finger is down).
    static std::vector<Touch> GetTouches();
    // Whether an interface hit test at this screen point (pixels) finds any element.
    static bool IsPointerOverUIObject(Vector2 point);
};

} // namespace Grimward
