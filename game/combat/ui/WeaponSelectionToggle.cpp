/*
 * Shows one weapon slot and sends its id to the HUD when tapped. Init binds the weapon and sets
 * every visual.
 */
#include "game/combat/ui/WeaponSelectionToggle.h"

#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/ui/Hud.h"

namespace Grimward {

RangedWeapon* WeaponSelectionToggle::weapon() const {
    return m_weapon.get();
}

void WeaponSelectionToggle::Init(RangedWeapon* value, bool isSelected) {
    m_weapon = value;
    // An empty slot is disabled and never shows the selection marker, whatever isSelected says.
    if (!value) {
        if (button) button->SetInteractable(false);
        if (ammo) ammo->gameObject()->SetActive(false);
        if (weaponIcon) weaponIcon->SetActive(false);
        UpdateVisuals(false);
        return;
    }
    if (button) button->SetInteractable(true);
    if (ammo) {
        ammo->gameObject()->SetActive(true);
        ammo->text = std::to_string(value->ammo);
    }
    if (weaponIcon) weaponIcon->SetActive(true);
    UpdateVisuals(isSelected);
}

// The count is a copied text, so it is refreshed from the bound weapon whenever the toggle is
// shown again.
void WeaponSelectionToggle::OnEnable() {
    if (m_weapon && ammo) ammo->text = std::to_string(m_weapon->ammo);
}

void WeaponSelectionToggle::UpdateVisuals(bool value) {
    if (selected) selected->SetActive(value);
}

void WeaponSelectionToggle::OnTap() {
    if (hud) hud->SetWeapon(weaponId);
}

} // namespace Grimward
