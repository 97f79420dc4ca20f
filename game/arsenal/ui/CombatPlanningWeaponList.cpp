/*
 * Activates the list and moves its shared wheel under the chosen slot's parent; an id out of range
 * or an unset reference leaves the wheel where it was.
 */
#include "game/arsenal/ui/CombatPlanningWeaponList.h"
#include "game/ui/ScrollWheelPicker.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void CombatPlanningWeaponList::Init(int id) {
    m_slotId = id;
    gameObject()->SetActive(true);
    if (picker && id >= 0 && id < static_cast<int>(pickerParent.size()) && pickerParent[size_t(id)])
        picker->transform()->SetParent(pickerParent[size_t(id)].get(), false);
}

void CombatPlanningWeaponList::Close() {
    gameObject()->SetActive(false);
}

} // namespace Grimward
