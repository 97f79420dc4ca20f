#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

// A movable tutorial panel with a main text and an action line, used on the loadout screens.
class TutorialLoadoutPopup : public Behaviour {
public:
    Ref<Text> label;
    Ref<Text> action;
    Ref<RaycastTarget> rt;
    Ref<RectTransform> panel;
    std::function<void()> onTap;

    TutorialLoadoutPopup* Show(const std::string& mainMessage, const std::string& actionMessage);
    void DoNotLockInput();
    void SetPosition(float x);
    void SetWidth(float newWidth);
    // Slides the panel sideways to stand right under (or over) the control it names.
    void PointAt(Component& control);
    void ResetPosition();
    void OnTap();

protected:
    void OnDisable() override;

private:
    Vector3 m_panelDefaultPosition;
    float m_panelDefaultWidth = 0;
    bool m_remembered = false;
};

} // namespace Grimward
