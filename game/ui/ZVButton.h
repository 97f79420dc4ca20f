#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

// The game's button: taps while it is not interactable fire onNonInteractibleClick (locked
// buttons answer through it), and a label and one more graphic change colour with its state.
class ZVButton : public Button {
public:
    Event<> onNonInteractibleClick;
    Ref<Text> targetA;
    Color normalColorA{1, 1, 1, 1};
    Color disabledColorA{1, 1, 1, 1};
    Ref<Graphic> targetB;
    Color normalColorB{1, 1, 1, 1};
    Color disabledColorB{1, 1, 1, 1};

    void OnPointerClick(PointerEventData& e) override;
    void ZVPress();

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

} // namespace Grimward
