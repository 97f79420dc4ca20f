/*
 * Moves a card with the pointer and eases it back to its slot on release. Starting a drag stops
 * all registered panels from blocking raycasts, so the slot below can receive the drop; ending it
 * restores them. A slot hands over a card through SetParent, and SnapToSlot then follows whatever
 * target() returns in each frame.
 */
#include "game/arsenal/ui/DraggablePanel.h"
#include "game/arsenal/ui/DropSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Grimward {

void DraggablePanel::Awake() {
    rt = dynamic_cast<RectTransform*>(transform());
    cg = GetComponent<CanvasGroup>();
    if (!cg) cg = gameObject()->AddComponent<CanvasGroup>();
    allPanels.emplace_back(cg.get());
    if (parentSlot) {
        parentSlot->SetChild(this);
        // Keeps the card's starting displacement for every later slot: with the slot at x 100 and
        // the card at 90 the offset is 10, so in a slot at x 300 the card rests at 290.
        slotOffset = parentSlot->transform()->position() - transform()->position();
    }
}

// Groups are never taken off the list, so entries that have become null are skipped.
void DraggablePanel::BlockRaycasts(bool state) {
    for (auto& group : allPanels)
        if (group) group->blocksRaycasts = state;
}

void DraggablePanel::OnBeginDrag(PointerEventData& pointer) {
    if (disabled) return;
    // The slot under the finger must receive the drop, not the cards in between.
    BlockRaycasts(false);
    transform()->SetAsLastSibling();
    Vector2 local;
    if (rt &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rt.get(), pointer.position, nullptr, local))
        m_touchOffset = local;
}

void DraggablePanel::OnDrag(PointerEventData& pointer) {
    if (disabled) return;
    // The pivot is put under the pointer first, then shifted back by the grab point, so the card
    // does not jump to centre itself on the finger.
    transform()->SetPosition(Vector3(pointer.position.x, pointer.position.y, transform()->position().z));
    const Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(at.x - m_touchOffset.x, at.y - m_touchOffset.y, at.z));
}

void DraggablePanel::OnEndDrag(PointerEventData&) {
    if (disabled) return;
    BlockRaycasts(true);
    // An earlier glide must end first, or two coroutines would move the card at once.
    StopAllCoroutines();
    StartCoroutine(SnapToSlot());
}

// Only the new slot is told; the caller has to empty the old one. With a null slot, target() is
// the card's own position and the glide ends at once.
void DraggablePanel::SetParent(DropSlot* slot) {
    parentSlot = slot;
    if (slot) slot->SetChild(this);
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy()) StartCoroutine(SnapToSlot());
}

Vector3 DraggablePanel::target() const {
    return parentSlot ? parentSlot->transform()->position() - slotOffset : transform()->position();
}

Routine DraggablePanel::SnapToSlot() {
    for (;;) {
        const Vector3 goal = target();
        const Vector3 at = transform()->position();
        // Lerp covers only a fraction of the way, so the last unit is closed by a jump. At 0.02 s
        // a frame and speed 10 the fraction is 0.2: a distance of 100 becomes 80, then 64.
        if (Vector3::Distance(at, goal) <= 1) {
            transform()->SetPosition(goal);
            co_return;
        }
        transform()->SetPosition(Vector3::Lerp(at, goal, Time::deltaTime * snapSpeed));
        co_await Wait::Frame();
    }
}

} // namespace Grimward
