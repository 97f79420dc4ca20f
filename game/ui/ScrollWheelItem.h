#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Grimward {

class ScrollWheel;

// One entry of a scroll wheel: colours itself when selected and turns a tap into a glide to it.
class ScrollWheelItem : public Behaviour {
public:
    static constexpr float kColorGlideSpeed = 4; // per second of real time

    Ref<Graphic> targetGraphic;
    Color defaultColor{1, 1, 1, 1};
    Color selectedColor{1, 1, 1, 1};
    bool selected = false;
    Ref<ScrollWheel> wheelPicker;

    void Select();
    void Deselect();
    // Bound to the item's button.
    void OnTap();
    void SetScrollWheel(ScrollWheel* wheel);

    // Linear colour glide of a graphic towards `to`, on real time; shared by the picker items.
    static Routine ColorGlide(Ref<Graphic> graphic, Color to);
    // Stops `running` and starts a glide on `owner` (or sets the colour when it cannot run).
    static void StartColorGlide(Behaviour& owner, Coroutine& running, Graphic* graphic, const Color& to);

private:
    Coroutine m_glide;
};

} // namespace Grimward
