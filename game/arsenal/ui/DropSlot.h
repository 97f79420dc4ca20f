#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
}

namespace Grimward {

class DraggablePanel;

// A fixed place holding at most one draggable card; a card dropped on a taken slot swaps places.
class DropSlot : public Behaviour,
                 public IDropHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    Ref<DraggablePanel> m_childPanel;
    Ref<Image> containerImage;
    Color normalColor{1, 1, 1, 1};
    Color highlightColor{1, 0.922f, 0.016f, 1};
    bool disabled = false;

    GameObject* assignedObject() const;
    void SetChild(DraggablePanel* panel);
    DraggablePanel* GetDraggableObject(const PointerEventData& pointer) const;

    void OnDrop(PointerEventData& pointer) override;
    void OnPointerEnter(PointerEventData& pointer) override;
    void OnPointerExit(PointerEventData& pointer) override;
};

} // namespace Grimward
