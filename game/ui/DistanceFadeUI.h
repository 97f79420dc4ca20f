#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Colours an image by how far this element sits above an anchor on the screen.
class DistanceFadeUI : public Behaviour {
public:
    Ref<Transform> anchorPoint;
    Ref<Graphic> image;
    Color Color1{1, 1, 1, 1};
    Color Color2{1, 1, 1, 0};
    float color1distance = 100; // screen pixels at which Color1 is reached

    // Bound to a scroll view's value change; the position is not used.
    void UpdateFade(Vector2 coords);
};

} // namespace Grimward
