/*
 * Applies a class filter on a tap and moves the mark: Select clears every live toggle in the
 * shared list All, which Awake fills, then marks its own.
 */
#include "game/arsenal/ui/ArmoryScreenFilterToggle.h"
#include "game/arsenal/ui/ArmoryScreen.h"

#include "engine/ui/Text.h"

namespace Grimward {

void ArmoryScreenFilterToggle::Awake() {
    if (All.empty()) All.reserve(6);
    // References to destroyed toggles are dropped before this one joins.
    std::erase_if(All, [](const Ref<ArmoryScreenFilterToggle>& t) { return !t; });
    All.emplace_back(this);
}

void ArmoryScreenFilterToggle::OnTap() {
    if (armoryScreen) armoryScreen->SetFilter(id);
    Select();
}

void ArmoryScreenFilterToggle::Select() {
    for (auto& toggle : All)
        if (toggle) toggle->Deselect();
    m_selected = true;
    if (label) label->color = selectedColor;
}

void ArmoryScreenFilterToggle::Deselect() {
    m_selected = false;
    if (label) label->color = defaultColor;
}

} // namespace Grimward
