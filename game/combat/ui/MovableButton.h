#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A button on a draggable surface: it clicks only when the pointer lifts about where it went down.
class MovableButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<> onClick;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    int pixelDragThreshold() const { return m_pixelDragThreshold; }

protected:
    void OnEnable() override;

private:
    Vector2 m_touchPosition;
    int m_pixelDragThreshold = 10;
};

} // namespace Grimward
