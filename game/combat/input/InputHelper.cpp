/*
 * Reads the frame's touches and follows one finger through state the caller owns, so several
 * controls can each track their own finger.
 */
#include "game/combat/input/InputHelper.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

std::vector<Touch> InputHelper::GetTouches() {
    return Input::touches();
}

bool InputHelper::TrackTouch(bool& tracking, int& fingerIdTracker, std::optional<Touch>& touch,
                             bool UIblocksRaycat) {
    for (const Touch& t : GetTouches()) {
        if (!tracking) {
            if (t.phase != TouchPhase::Began) continue;
            if (UIblocksRaycat && IsPointerOverUIObject(t.position)) continue;
            touch = t;
            fingerIdTracker = t.fingerId;
            tracking = true;
            return true;
        }
        if (t.fingerId == fingerIdTracker) {
            touch = t;
            // On the lift frame the result is false but touch still holds the finger's last
            // sample, so a caller can read where it ended.
            tracking = !IsTouchLifted(t.phase);
            return tracking;
        }
    }
    touch.reset();
    tracking = false;
    return false;
}

bool InputHelper::IsPointerOverUIObject(Vector2 point) {
    EventSystem* events = EventSystem::current();
    return events && !events->RaycastAll(point).empty();
}

} // namespace Grimward
