#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

// A tutorial bubble with a text and an optional button; locks the interface behind it while shown.
class TutorialPopup : public Behaviour {
public:
    Ref<Text> label;
    Ref<Button> button;
    Ref<RaycastTarget> rt;
    Ref<Text> additionalText;

    // The bubble's plate and its arrow (optional): a bubble that can be moved beside a control.
    Ref<RectTransform> plate;
    Ref<RectTransform> arrow;

    // Shows the bubble where it was built.
    TutorialPopup* Show(const std::string& message, std::function<void()> action);
    void DoNotLockInput();
    // Moves the plate above `target`, at the screen's right edge and narrow, its arrow pointing down
    // at the target, until the next Show. Does nothing without a plate.
    void PointDownAt(const RectTransform& target);

private:
    void Restore();

    bool m_moved = false;
    Vector2 m_plateAnchorMin, m_plateAnchorMax, m_platePosition, m_plateSize, m_arrowPosition;
    Quaternion m_arrowRotation;
};

} // namespace Grimward
