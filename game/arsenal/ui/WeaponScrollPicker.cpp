/*
 * Fills a scroll wheel with the weapons that share the slot type of the currently selected one,
 * and reports the wheel's choice when it closes. Opening stores the callback, builds a slot per
 * weapon, marks the ones that can't be used and scrolls to the current weapon. Closing reads the
 * choice, calls the callback, then destroys the slots. Each open should be paired with a close,
 * because only closing empties the slot list.
 */
#include "game/arsenal/ui/WeaponScrollPicker.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/ui/ScrollWheel.h"
#include "game/ui/ScrollWheelItem.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

void WeaponScrollPicker::OpenScrollPicker(const Vector3& position,
                                          const std::shared_ptr<Weapon>& selectedWeapon,
                                          const std::vector<WeaponTag>* requiredWeaponsTags,
                                          const std::vector<std::shared_ptr<Weapon>>* disabledWeapons,
                                          Callback onWeaponSelected) {
    // Without a current weapon there is no slot type to list, so the picker stays as it was.
    if (!selectedWeapon) return;
    m_onWeaponSelected = std::move(onWeaponSelected);
    const WeaponTag slotType = selectedWeapon->slotType;
    if (weaponTypeLabel) weaponTypeLabel->text = ToUpper(ToString(slotType));
    std::vector<std::shared_ptr<Weapon>> weapons;
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon && weapon->HasTag(slotType)) weapons.push_back(weapon);
    // Weakest first: level decides, then stars. Level 3 with 1 star comes before level 3 with 2
    // stars, and both before level 4. Full ties keep their order from the manager's list.
    std::stable_sort(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) {
        if (a->level.level() != b->level.level()) return a->level.level() < b->level.level();
        return a->stars.level() < b->stars.level();
    });
    Transform* parent = slotTemplate ? slotTemplate->transform()->parent() : transform();
    std::vector<Ref<ScrollWheelItem>> items;
    ScrollWheelItem* selectedItem = nullptr;
    for (size_t i = 0; i < weapons.size() && slotFactory; ++i) {
        CombatPlanningWeaponSlot* slot = slotFactory(parent);
        if (!slot) continue;
        slot->gameObject()->SetActive(true);
        const auto& weapon = weapons[i];
        slot->Init(static_cast<int>(i), weapon, nullptr);
        // Only the first matching reason is shown, so a locked weapon that is also in use reads
        // "Locked".
        if (weapon->locked())
            slot->DisableSlot("Locked");
        else if (requiredWeaponsTags && !requiredWeaponsTags->empty() &&
                 !weapon->HasTags(*requiredWeaponsTags))
            slot->DisableSlot("Not Available");
        else if (disabledWeapons && std::find(disabledWeapons->begin(), disabledWeapons->end(), weapon) !=
                                        disabledWeapons->end())
            slot->DisableSlot("Already used");
        m_listContent.emplace_back(slot);
        auto* item = slot->GetComponent<ScrollWheelItem>();
        if (item) items.emplace_back(item);
        // Compared by pointer, so the selected weapon must be the same object the manager holds.
        if (weapon == selectedWeapon) selectedItem = item;
    }
    // Hidden only after the loop; its parent is where the new slots were placed.
    if (slotTemplate) slotTemplate->gameObject()->SetActive(false);
    if (picker) {
        picker->transform()->SetPosition(position);
        picker->SetItems(items);
    }
    // The layout is rebuilt while active, and scrolling comes last, once the wheel has measured
    // its items.
    gameObject()->SetActive(true);
    if (auto* rt = dynamic_cast<RectTransform*>(transform()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // Re-enabling makes the wheel measure its freshly laid out items.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    if (picker && selectedItem) picker->ScrollToItem(selectedItem, true);
}

void WeaponScrollPicker::CloseScrollPicker() {
    std::shared_ptr<Weapon> chosen;
    if (picker)
        if (GameObject* item = picker->GetSelectedItem())
            if (auto* slot = item->GetComponent<CombatPlanningWeaponSlot>()) chosen = slot->weapon;
    // Runs before the slots are destroyed and receives null when the wheel has no selected slot,
    // so the callback must accept null.
    if (m_onWeaponSelected) m_onWeaponSelected(chosen);
    for (auto& slot : m_listContent)
        if (slot) Object::Destroy(slot->gameObject());
    m_listContent.clear();
    gameObject()->SetActive(false);
}

} // namespace Grimward
