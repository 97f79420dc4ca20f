#pragma once
#include "game/Prelude.h"

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace Grimward {

// Touch queries shared by the battle controls, the cameras and the interface.
class InputHelper {
public:
    // The touches on the device this frame (empty when no finger is down).
    static std::vector<Touch> GetTouches();
    // Follows one finger across frames. A new finger (phase Began, and not over an interface element
    // when UIblocksRaycat) starts the tracking; a tracked finger is returned until it lifts or
    // vanishes. False, with `touch` empty, when nothing is tracked after this frame's touches.
    static bool TrackTouch(bool& tracking, int& fingerIdTracker, std::optional<Touch>& touch,
                           bool UIblocksRaycat);
    // Whether an interface hit test at this screen point (pixels) finds any element.
    static bool IsPointerOverUIObject(Vector2 point);
};

// A Canceled touch is a lift too: the system took the finger away, and what it held must not stick.
inline bool IsTouchLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace Grimward
