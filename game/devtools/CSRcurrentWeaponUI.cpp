/*
 * Keeps an ammo label subscribed to one weapon at a time. Setting a weapon does not write the
 * label; the next ammo event does.
 */
#include "game/devtools/CSRcurrentWeaponUI.h"

#include "game/devtools/CSRweapon.h"

#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

void CSRcurrentWeaponUI::SetWeapon(CSRweapon* value) {
    // Null keeps the current weapon and its subscription.
    if (!value) return;
    // Only the weapon in hand may write the label.
    if (weapon) weapon->onAmmoUpdate.Remove(this, &CSRcurrentWeaponUI::UpdateVisuals);
    value->onAmmoUpdate.Remove(this, &CSRcurrentWeaponUI::UpdateVisuals);
    weapon = value;
    value->onAmmoUpdate.Add(this, &CSRcurrentWeaponUI::UpdateVisuals);
}

void CSRcurrentWeaponUI::UpdateVisuals(int magazineAmmo, int inventoryAmmo) {
    if (ammoCount) ammoCount->text = std::to_string(magazineAmmo + inventoryAmmo);
}

} // namespace Grimward
