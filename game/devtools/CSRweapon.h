#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class ParticleSystem;
}

namespace Grimward {

class CSRmuzzleFlash;
class CSRprojectileLauncher;
class CSRweaponAmmo;
class CSRweaponCrosshairUI;
class CSRweaponDamager;
class Weapon;

// The kit's weapon: fires on a cooldown through the damager on its object, or throws the launcher's
// projectile; an optional magazine on the same object pays for the shots.
class CSRweapon : public Behaviour {
public:
    static constexpr float kShotSpread = 0.1f;       // accuracy lost per shot
    static constexpr float kWorstAccuracy = 0.5f;    // shots never spread the sight past this
    static constexpr float kAccuracyRecovery = 0.4f; // accuracy regained per second

    float rateOfFire = 0.2f; // seconds from one shot to the next
    Ref<ParticleSystem> shotFX;
    Ref<CSRmuzzleFlash> muzzleFlash;
    Ref<CSRweaponCrosshairUI> crosshair;
    float crosshairSize = 1;
    float accuracy = 1;
    float nextAttackTime = 0;
    Ref<CSRweaponDamager> damager;
    Ref<CSRprojectileLauncher> launcher;
    Ref<CSRweaponAmmo> ammunition;
    Event<int, int> onAmmoUpdate; // magazine, reserve

    bool projectile() const { return bool(launcher); }
    bool ammoBased() const { return bool(ammunition); }
    bool reloadable() const;
    int range() const;
    int ammo() const;
    int overallAmmo() const;
    bool ready() const;

    // The arsenal weapon is not read: the kit takes its values from the scene.
    void Init(const std::shared_ptr<Weapon>& weapon = nullptr);
    void Attack();
    void Reload();
    void Draw();
    void PutDown();
    void UpdateCooldown();

protected:
    void Update() override;

private:
    void OnAmmoUpdate(int magazine, int reserve);
};

} // namespace Grimward
