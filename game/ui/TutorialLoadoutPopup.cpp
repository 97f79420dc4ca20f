/*
 * Shows a tutorial panel that callers adjust after opening it. Show records the panel's position
 * and width, the caller then moves, resizes or unlocks it, and OnDisable puts the recorded layout
 * back.
 */
#include "game/ui/TutorialLoadoutPopup.h"

#include "engine/core/GameObject.h"

namespace Grimward {

TutorialLoadoutPopup* TutorialLoadoutPopup::Show(const std::string& mainMessage,
                                                 const std::string& actionMessage) {
    if (panel) {
        m_panelDefaultPosition = panel->localPosition();
        m_panelDefaultWidth = panel->rect().width;
        m_remembered = true;
    }
    if (rt) rt->raycastTarget = true;
    if (label) label->text = mainMessage;
    if (action) action->text = actionMessage;
    gameObject()->SetActive(true);
    // Drops the previous step's handler, so a caller must set its own after Show, not before.
    onTap = nullptr;
    return this;
}

// Show turns the raycast target on again, so this has to be called after it.
void TutorialLoadoutPopup::DoNotLockInput() {
    if (rt) rt->raycastTarget = false;
}

void TutorialLoadoutPopup::SetPosition(float x) {
    if (!panel) return;
    const Vector3 p = panel->localPosition();
    panel->SetLocalPosition(Vector3(x, p.y, 0));
}

void TutorialLoadoutPopup::SetWidth(float newWidth) {
    if (panel) panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, newWidth);
}

// Works in world space and moves the panel sideways only: control corners at x 100 and 300 put it
// at x 200.
void TutorialLoadoutPopup::PointAt(Component& control) {
    auto* target = dynamic_cast<RectTransform*>(control.transform());
    if (!panel || !target) return;
    const auto c = target->GetWorldCorners();
    const Vector3 p = panel->position();
    panel->SetPosition(Vector3((c[0].x + c[2].x) / 2, p.y, p.z));
}

// Restores the position but not the width, and does nothing until a Show has recorded one.
void TutorialLoadoutPopup::ResetPosition() {
    if (panel && m_remembered) panel->SetLocalPosition(m_panelDefaultPosition);
}

void TutorialLoadoutPopup::OnTap() {
    if (onTap) onTap();
}

void TutorialLoadoutPopup::OnDisable() {
    // The next Show starts from the scene's layout.
    if (!panel || !m_remembered) return;
    panel->SetLocalPosition(m_panelDefaultPosition);
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_panelDefaultWidth);
}

} // namespace Grimward
