/*
 * Passes on the engine's touches and interface raycast; without a current event system no point
 * counts as over the interface.
 */
#include "game/combat/InputHelper.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

std::vector<Touch> InputHelper::GetTouches() {
    return Input::touches();
}

bool InputHelper::IsPointerOverUIObject(Vector2 point) {
    EventSystem* events = EventSystem::current();
    return events && !events->RaycastAll(point).empty();
}

} // namespace Grimward
