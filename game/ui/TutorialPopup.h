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
#include <vector>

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
    // Moves the plate, made small, beside `target` with its arrow pointing at it: to its left, else
    // above it, wherever it meets none of `keepClear`; it follows the target when the screen changes
    // size, until the next Show. Does nothing without a plate.
    void PointAt(const RectTransform& target, std::vector<Ref<RectTransform>> keepClear = {});

protected:
    void LateUpdate() override;

private:
    void Restore();
    void Place();

    bool m_moved = false;
    Vector2 m_plateAnchorMin, m_plateAnchorMax, m_platePosition, m_plateSize, m_arrowPosition, m_arrowSize;
    Vector2 m_placedFor;
    Ref<RectTransform> m_target;
    std::vector<Ref<RectTransform>> m_keepClear;
    Quaternion m_arrowRotation;
};

} // namespace Grimward
