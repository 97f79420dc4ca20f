/*
 * Passes a tap to the HUD as a weapon slot id and renders the round count it is given as rich
 * text.
 */
#include "game/combat/ui/SwitchWeaponButton.h"

#include "game/combat/ui/Hud.h"

#include <string>

namespace Grimward {

void SwitchWeaponButton::Start() {
    if (button) button->onClick.Add(this, &SwitchWeaponButton::OnTap);
}

void SwitchWeaponButton::OnTap() {
    if (hud) hud->SetWeapon(id);
}

void SwitchWeaponButton::UpdateButton(int count, bool selected) {
    if (button) button->SetInteractable(count > 0);
    if (!ammoCounter) return;
    // Zero is tested before selection, so an empty weapon reads red even when selected.
    if (count <= 0)
        ammoCounter->text = "<color=red>0</color>";
    else if (selected)
        ammoCounter->text = "<color=white>" + std::to_string(count) + "</color>";
    else
        ammoCounter->text = std::to_string(count);
}

} // namespace Grimward
