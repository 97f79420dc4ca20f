/*
 * Moves rounds from the reserve to the magazine and takes them out one per shot. Emptying the
 * magazine starts a reload by itself, either at once or through the reloader, whose end event runs
 * ActualReaload and whose cancel event reopens firing.
 */
#include "game/devtools/CSRweaponAmmo.h"

#include "game/devtools/CSRweaponReloader.h"

#include <algorithm>

namespace Grimward {

void CSRweaponAmmo::Awake() {
    m_ammo = magazineSize;
    m_inventoryAmmo = maximumAmmo - magazineSize;
}

void CSRweaponAmmo::Start() {
    reloader = GetComponent<CSRweaponReloader>();
    if (!reloader) return;
    reloader->onReloadingEnd.Add(this, &CSRweaponAmmo::ActualReaload);
    // A reload cut short (the weapon put down) must not leave the magazine refusing every shot.
    reloader->onReloadingCancel.Add(this, &CSRweaponAmmo::OnReloadCancelled);
}

void CSRweaponAmmo::OnEnable() {
    if (m_ammo <= 0 && m_inventoryAmmo > 0) Reload();
}

void CSRweaponAmmo::OnDisable() {
    if (reloading && reloader) reloader->Cancel();
}

void CSRweaponAmmo::OnReloadCancelled() {
    reloading = false;
}

bool CSRweaponAmmo::TryConsumeAmmo() {
    if (reloading) return false;
    if (m_ammo <= 0) {
        if (m_inventoryAmmo > 0) Reload();
        return false;
    }
    --m_ammo;
    onAmmoUpdate.Invoke(m_ammo, m_inventoryAmmo);
    if (m_ammo <= 0 && m_inventoryAmmo > 0) Reload();
    return true;
}

void CSRweaponAmmo::Reload() {
    if (m_ammo == magazineSize) return;
    reloading = true;
    // A repeated call while reloading still gets through to the reloader.
    if (reloader && m_inventoryAmmo > 0)
        reloader->Reload();
    else
        ActualReaload();
}

void CSRweaponAmmo::ActualReaload() {
    reloading = false;
    // Takes what fits or what is left, whichever is less: size 10 with 3 loaded and 5 in reserve
    // moves 5, giving 8 and 0.
    const int moved = std::max(0, std::min(magazineSize - m_ammo, m_inventoryAmmo));
    m_ammo += moved;
    m_inventoryAmmo -= moved;
    onAmmoUpdate.Invoke(m_ammo, m_inventoryAmmo);
}

} // namespace Grimward
