#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Colours a page tab's graphics with its toggle's state.
class WeaponPagesToggle : public Behaviour {
public:
    std::vector<Ref<Graphic>> graphic;
    Color normalColor{1, 1, 1, 1};
    Color selectedColor{1, 1, 1, 1};
    Event<> onToggleOn;

    // Bound to the toggle's value change.
    void OnTap(bool value);
};

} // namespace Grimward
