/*
 * Polls the touches each frame and raises the event once for every new touch that lands in the
 * area, or just once in all when onlyOnce is set.
 */
#include "game/ui/TapOutsideUI.h"
#include "game/combat/input/InputHelper.h"

#include "engine/platform/Screen.h"

namespace Grimward {

bool TapOutsideUI::InArea(Vector2 p) const {
    // The left and bottom edges count as inside, the right and top edges do not, so areas side by
    // side never both claim a touch.
    return p.x >= TouchArea.x && p.x < TouchArea.x + TouchArea.width && p.y >= TouchArea.y &&
           p.y < TouchArea.y + TouchArea.height;
}

void TapOutsideUI::Update() {
    const std::vector<Touch> touches = InputHelper::GetTouches();
    for (const Touch& touch : touches) {
        // The scan ends at the first touch over the interface or not new this frame.
        if (touch.phase != TouchPhase::Began || InputHelper::IsPointerOverUIObject(touch.position)) return;
        const Vector2 normalised(touch.position.x / float(Screen::width),
                                 touch.position.y / float(Screen::height));
        if (!InArea(normalised) || m_completed) continue;
        // Set before the event is raised, so later touches in the same scan are already skipped.
        if (onlyOnce) m_completed = true;
        OnOutsideUITap.Invoke();
    }
}

} // namespace Grimward
