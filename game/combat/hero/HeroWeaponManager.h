#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/DropInfo.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Animator;
class AnimatorController;
} // namespace engine

namespace Grimward {

class Enemy;
class Hero;
class HeroRootMotion;
class IAiming;
class RangedWeapon;
class Weapon;
class WeaponSet;

// The hero's weapons during a battle: up to three runtime weapons by slot (sidearm, primary,
// special), one in the hand and the others in holsters, each slot with its own animator controller.
class HeroWeaponManager : public Behaviour {
public:
    static constexpr int kSlots = 3;
    static constexpr int kSidearmSlot = 0, kPrimarySlot = 1, kSpecialSlot = 2;
    static constexpr float kSwitchShakeMagnitude = 0.12f;
    static constexpr float kSwitchShakeFrequency = 2;
    static constexpr float kSwitchShakeDuration = 1;

    std::array<std::shared_ptr<AnimatorController>, kSlots> AnimatorControllers;
    std::array<Ref<Transform>, kSlots> holsters;
    Ref<Transform> hand;
    std::vector<Ref<RangedWeapon>> defaultWeapons;
    bool infiniteAmmo = false;
    std::vector<int> weaponsOrder;
    int indexInOrder = 0;
    bool hack_firstTime = false;
    float reloadEndTime = 0;
    float debug_reload_duration = 1.5f;

    Event<> onReloading;
    Event<> onAmmoChanged;
    Event<int> onWeaponChanged;
    // NextWeaponInOrder is about to draw the next weapon of the order (the HUD announces it).
    Event<> onChangingWeaponInOrder;

    // The slot a carried weapon goes to: sidearm 0, primary 1, anything else 2.
    static int SlotOf(const Weapon& weapon);

    RangedWeapon* currentWeapon() const;
    int currentWeaponId() const { return m_currentWeaponId; }
    int previousWeaponId() const { return m_previoustWeaponId; }
    bool reloading() const { return m_reloading; }
    float reloadingProgress() const;
    RangedWeapon* weapon(int slot) const;
    const std::array<Ref<RangedWeapon>, kSlots>& GetWeapons__Debug() const { return m_weapons; }

    void Init(const WeaponSet& weaponSet);
    void Init(const std::shared_ptr<WeaponSet>& weaponSet);
    void Init();
    void EnableInfiniteAmmo();
    bool SwitchWeapon(int id);
    void NextWeaponInOrder();
    void NextWeapon();
    void PrevWeapon();
    void PutDownPreviousWeapon();
    void DrawCurrentWeapon();
    bool Fire();
    void Aiming();
    void ResetAiming();
    void Reload();
    void AddAmmo(AmmoType ammoType, int amount);
    // Clip + reserve of every runtime weapon, keyed by its arsenal weapon.
    std::unordered_map<std::shared_ptr<Weapon>, int> GetRemainingAmmoCount() const;

    void AdditionalCriticalDamage(float f);
    void AdditionalCriticalChance(float f);
    void AddRateOfFireBonus(float f);
    void AddDamageBonus(float f);
    void AddAmmoCapacityBonus(float f);
    void AddAccuracyBonus(float f);

    void DoMeleeAttack(Enemy* enemy);
    void Dispose();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateController(int id);
    void FetchLinks();
    void OnFireEnd();
    void ClearSlots();
    void Holster(RangedWeapon* weapon, int slot);
    void FinishSetUp();
    template <class F> void ForEachWeapon(F&& f) const;
    Routine ReloadRoutine();

    std::array<Ref<RangedWeapon>, kSlots> m_weapons;
    int m_previoustWeaponId = 0;
    int m_currentWeaponId = 0;
    Ref<Animator> m_animator;
    Ref<HeroRootMotion> m_rootMotion;
    Ref<Hero> m_hero;
    IAiming* m_aiming = nullptr;
    Ref<Behaviour> m_aimingOwner; // keeps m_aiming from outliving its component
    bool m_reloading = false;
};

} // namespace Grimward
