/*
 * Accepts dragged cards and keeps both sides of the link in step: the slot's m_childPanel and the
 * card's parentSlot. OnDrop does the swap through DraggablePanel::SetParent, which calls back into
 * SetChild, while pointer enter and exit only tint the slot.
 */
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/DraggablePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Grimward {

GameObject* DropSlot::assignedObject() const {
    return m_childPanel ? m_childPanel->gameObject() : nullptr;
}

void DropSlot::SetChild(DraggablePanel* panel) {
    m_childPanel = panel;
}

// Gives null for anything that is not an enabled draggable card, so callers can ignore foreign
// drags.
DraggablePanel* DropSlot::GetDraggableObject(const PointerEventData& pointer) const {
    GameObject* dragged = pointer.pointerDrag.get();
    if (!dragged) return nullptr;
    auto* panel = dragged->GetComponent<DraggablePanel>();
    if (!panel || panel->disabled) return nullptr;
    return panel;
}

void DropSlot::OnDrop(PointerEventData& pointer) {
    if (disabled) return;
    if (containerImage) containerImage->color = normalColor;
    DraggablePanel* dragged = GetDraggableObject(pointer);
    if (!dragged) return;
    DropSlot* oldSlot = dragged->parentSlot.get();
    // The old slot is emptied before the swap, as doing it later would wipe the card just moved
    // there. With A from slot 1 dropped on B in slot 2, slot 1 is cleared, B goes to slot 1 and A
    // to slot 2. Dropped on its own slot, the card is cleared here and put back by the last line.
    if (oldSlot) oldSlot->SetChild(nullptr);
    if (DraggablePanel* held = m_childPanel.get(); held && held != dragged) held->SetParent(oldSlot);
    dragged->SetParent(this);
}

void DropSlot::OnPointerEnter(PointerEventData& pointer) {
    if (disabled || !containerImage) return;
    DraggablePanel* dragged = GetDraggableObject(pointer);
    if (dragged && dragged->parentSlot.get() != this) containerImage->color = highlightColor;
}

void DropSlot::OnPointerExit(PointerEventData&) {
    if (disabled || !containerImage) return;
    containerImage->color = normalColor;
}

} // namespace Grimward
