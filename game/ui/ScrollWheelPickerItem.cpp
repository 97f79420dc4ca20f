/*
 * Ties one picker entry to its picker and its button: Start subscribes to both and OnDestroy takes
 * the same listeners off again. A tap only asks the picker to change page; the colour follows when
 * the picker reports the selection.
 */
#include "game/ui/ScrollWheelPickerItem.h"
#include "game/ui/ScrollWheelItem.h"
#include "game/ui/ScrollWheelPicker.h"

#include "engine/ui/Selectable.h"

namespace Grimward {

void ScrollWheelPickerItem::Start() {
    if (scrollSnap) scrollSnap->onSelectionChanged.Add(this, &ScrollWheelPickerItem::OnSlotSelected);
    if (Button* button = GetComponent<Button>()) button->onClick.Add(this, &ScrollWheelPickerItem::OnTap);
    if (targetGraphic) targetGraphic->color = defaultColor;
}

void ScrollWheelPickerItem::OnDestroy() {
    if (scrollSnap) scrollSnap->onSelectionChanged.Remove(this, &ScrollWheelPickerItem::OnSlotSelected);
    if (Button* button = GetComponent<Button>()) button->onClick.Remove(this, &ScrollWheelPickerItem::OnTap);
}

void ScrollWheelPickerItem::OnSlotSelected(int reported) {
    // Only a change of state starts a glide: with id 2, the reports 2, 2, 3 give one glide to
    // selectedColor and one to defaultColor.
    if (!selected && reported == id) {
        selected = true;
        ScrollWheelItem::StartColorGlide(*this, m_glide, targetGraphic.get(), selectedColor);
    } else if (selected && reported != id) {
        selected = false;
        ScrollWheelItem::StartColorGlide(*this, m_glide, targetGraphic.get(), defaultColor);
    }
}

void ScrollWheelPickerItem::OnTap() {
    if (scrollSnap) scrollSnap->SetPage(id, true);
}

} // namespace Grimward
