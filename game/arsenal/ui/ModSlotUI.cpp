/*
 * Turns one slot's toggle into select and deselect calls on the manager, and shows either the
 * fitted mod or a marker that the inventory has one of this shape. Init may run again after each
 * change of the fitted mod, because both of its branches set the view and the marker.
 */
#include "game/arsenal/ui/ModSlotUI.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void ModSlotUI::Awake() {
    m_toggle = GetComponent<Toggle>();
    if (m_toggle) m_toggle->onValueChanged.Add(this, &ModSlotUI::OnToggle);
}

void ModSlotUI::OnToggle(bool state) {
    if (!modManager) return;
    if (state)
        modManager->OnSlotSelected(SlotShape);
    else
        modManager->OnSlotDeselected();
}

void ModSlotUI::Init(const std::shared_ptr<Mod>& mod) {
    if (mod) {
        if (EquipAvailable) EquipAvailable->SetActive(false);
        if (ModUI) {
            ModUI->gameObject()->SetActive(true);
            ModUI->Init(mod);
        }
        return;
    }
    // Without a profile this is null, and the marker below stays hidden.
    const auto& inventory = GameState::profile ? GameState::profile->modInventory : nullptr;
    if (EquipAvailable) EquipAvailable->SetActive(inventory && inventory->Contains(SlotShape));
    if (ModUI) ModUI->gameObject()->SetActive(false);
}

} // namespace Grimward
