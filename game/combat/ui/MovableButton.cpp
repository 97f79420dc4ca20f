/*
 * A release clicks only when it lands closer to the press point than the drag threshold, which is
 * read from the current event system on enable, if there is one.
 */
#include "game/combat/ui/MovableButton.h"

namespace Grimward {

void MovableButton::OnEnable() {
    if (EventSystem* events = EventSystem::current()) m_pixelDragThreshold = events->pixelDragThreshold;
}

void MovableButton::OnPointerDown(PointerEventData& eventData) {
    m_touchPosition = eventData.position;
}

void MovableButton::OnPointerUp(PointerEventData& eventData) {
    if (Vector2::Distance(eventData.position, m_touchPosition) >= static_cast<float>(m_pixelDragThreshold))
        return;
    if (isActiveAndEnabled()) onClick.Invoke();
}

} // namespace Grimward
