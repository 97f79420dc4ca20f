#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

class Hero;

// Vestigial: kept from the design; nothing in the game reaches it.
// A drag area that turns the hero about the vertical axis by the horizontal pointer movement.
class AltController : public Behaviour,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    Ref<Hero> hero;

    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData&) override {}
};

} // namespace Grimward
