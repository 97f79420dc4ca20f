#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace Grimward {

class DropSlot;

// A card that belongs to one drop slot, follows the finger while dragged and glides back into
// whichever slot holds it when released.
class DraggablePanel : public Behaviour,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Every panel's group, so a drag can let the pointer see through all of them to the slots.
    static inline std::vector<Ref<CanvasGroup>> allPanels;

    Ref<DropSlot> parentSlot;
    float snapSpeed = 10;
    Ref<RectTransform> rt;
    Ref<CanvasGroup> cg;
    Vector2 m_touchOffset;
    Vector3 slotOffset;
    bool disabled = false;

    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;
    void SetParent(DropSlot* slot);
    Vector3 target() const;

protected:
    void Awake() override;

private:
    Routine SnapToSlot();
    static void BlockRaycasts(bool state);
};

} // namespace Grimward
