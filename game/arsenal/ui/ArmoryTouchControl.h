#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Slides a view up and down under a vertical drag.
class ArmoryTouchControl : public Behaviour,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    static constexpr float kUnitsPerPixel = 0.002f;

    Ref<Transform> content;
    bool m_Dragging = false;

    void OnBeginDrag(PointerEventData&) override { m_Dragging = true; }
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData&) override { m_Dragging = false; }
};

} // namespace Grimward
