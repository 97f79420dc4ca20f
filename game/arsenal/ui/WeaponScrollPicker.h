/*
 * Declares a wheel picker that is opened for one weapon's slot type and hands its choice to a
 * callback on closing.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Text;
}

namespace Grimward {

class CombatPlanningWeaponSlot;
class ScrollWheel;
class Weapon;

// A wheel of planning weapon slots for one slot type; built for the planning screen, which
// replaces weapons through the weapon picker instead.
class WeaponScrollPicker : public Behaviour {
public:
    using Callback = std::function<void(std::shared_ptr<Weapon>)>;
    using SlotFactory = std::function<CombatPlanningWeaponSlot*(Transform* parent)>;

    Ref<ScrollWheel> picker;
    Ref<Text> weaponTypeLabel;
    // Supplies the parent for new slots and is hidden once they are built.
    Ref<CombatPlanningWeaponSlot> slotTemplate;
    // Makes each slot; a null result is skipped, and with no factory the wheel stays empty.
    SlotFactory slotFactory;

    // Both list pointers may be null, meaning no tag requirement and no weapons in use.
    void OpenScrollPicker(const Vector3& position, const std::shared_ptr<Weapon>& selectedWeapon,
                          const std::vector<WeaponTag>* requiredWeaponsTags,
                          const std::vector<std::shared_ptr<Weapon>>* disabledWeapons,
                          Callback onWeaponSelected);
    void CloseScrollPicker();
    const std::vector<Ref<CombatPlanningWeaponSlot>>& listContent() const { return m_listContent; }

private:
    // Slots of the current opening, destroyed on closing.
    std::vector<Ref<CombatPlanningWeaponSlot>> m_listContent;
    Callback m_onWeaponSelected;
};

} // namespace Grimward
