/*
 * Re-reads the page's weapon on each enable, replacing one given by Init; without a page that one
 * stays.
 */
#include "game/arsenal/ui/WeaponAmmoManagerUI.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"

namespace Grimward {

void WeaponAmmoManagerUI::OnEnable() {
    if (weaponUpgradeScreen) m_weapon = weaponUpgradeScreen->currentWeapon();
}

} // namespace Grimward
