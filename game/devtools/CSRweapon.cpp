/*
 * Turns an attack request into a shot once the cooldown has passed and the magazine, if there is
 * one, gives up a round. Init has to come first, because it looks up the launcher, damager and
 * magazine on the same object and passes the magazine's updates on to the weapon's own listeners.
 * Attack lowers accuracy and Update restores it, and the sight is sized from that shared value.
 */
#include "game/devtools/CSRweapon.h"

#include "game/devtools/CSRweaponAmmo.h"
#include "game/devtools/CSRweaponDamager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

bool CSRweapon::reloadable() const {
    return ammunition && ammunition->reloadable();
}

int CSRweapon::range() const {
    return damager ? damager->range : 0;
}

int CSRweapon::ammo() const {
    return ammunition ? ammunition->ammo() : 0;
}

int CSRweapon::overallAmmo() const {
    return ammunition ? ammunition->ammo() + ammunition->inventoryAmmo() : 0;
}

bool CSRweapon::ready() const {
    return Time::time > nextAttackTime;
}

void CSRweapon::Init(const std::shared_ptr<Weapon>&) {
    nextAttackTime = Time::time;
    launcher = GetComponent<CSRprojectileLauncher>();
    damager = GetComponent<CSRweaponDamager>();
    ammunition = GetComponent<CSRweaponAmmo>();
    if (ammunition) ammunition->onAmmoUpdate.Add(this, &CSRweapon::OnAmmoUpdate);
}

void CSRweapon::OnAmmoUpdate(int magazine, int reserve) {
    onAmmoUpdate.Invoke(magazine, reserve);
}

void CSRweapon::Attack() {
    if (!ready()) return;
    // Asked after the cooldown, so a press that comes too soon costs no round; a refusal here
    // leaves the cooldown untouched.
    if (ammunition && !ammunition->TryConsumeAmmo()) return;
    if (muzzleFlash) muzzleFlash->Play();
    if (shotFX) shotFX->Play();
    Transform* t = transform();
    if (launcher)
        launcher->launchProjectile(t->forward(), damager.get());
    else if (damager)
        damager->DoDamage(t->position(), t->forward());
    UpdateCooldown();
    accuracy = Mathf::Clamp(accuracy - kShotSpread, kWorstAccuracy, 1.0f);
}

void CSRweapon::Reload() {
    if (ammunition) ammunition->Reload();
}

void CSRweapon::Draw() {
    gameObject()->SetActive(true);
    if (crosshair) crosshair->SetScale(crosshairSize);
}

void CSRweapon::PutDown() {
    gameObject()->SetActive(false);
}

void CSRweapon::UpdateCooldown() {
    nextAttackTime = Time::time + rateOfFire;
}

void CSRweapon::Update() {
    accuracy = Mathf::Clamp01(accuracy + kAccuracyRecovery * Time::deltaTime);
    // Attack keeps accuracy at 0.5 or above, so the divisor stays off zero; at 0.5 the sight is
    // drawn at twice its size.
    if (crosshair) crosshair->SetScale(crosshairSize / accuracy);
}

} // namespace Grimward
