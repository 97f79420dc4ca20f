#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Grimward {

class ScrollWheelPicker;

// One page of a picker: colours itself when its page is reported and jumps to it on a tap.
class ScrollWheelPickerItem : public Behaviour {
public:
    int id = 0; // assigned by the picker
    Ref<Graphic> targetGraphic;
    Ref<ScrollWheelPicker> scrollSnap;
    Color defaultColor{1, 1, 1, 1};
    Color selectedColor{1, 1, 1, 1};
    bool selected = false;

    void OnSlotSelected(int id);
    void OnTap();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Coroutine m_glide;
};

} // namespace Grimward
