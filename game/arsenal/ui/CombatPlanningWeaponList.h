#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Grimward {

class CombatPlanningScreen;
class ScrollWheelPicker;

// Vestigial: kept from the design; nothing in the game reaches it.
// A wheel placed under one of the planning cards; kept with the screen's scene objects.
class CombatPlanningWeaponList : public Behaviour {
public:
    std::vector<Ref<Transform>> pickerParent;
    Ref<ScrollWheelPicker> picker;
    Ref<CombatPlanningScreen> combatPlanningScreen; // not read
    int m_slotId = 0;

    void Init(int id);
    void Close();
};

} // namespace Grimward
