/*
 * Owns the hero's weapons, one per slot, and moves them between holsters and hand. Start and the
 * Init overloads fill the slots, then choose a current weapon, set its animator controller and
 * draw it. Firing, reloading and switching all act on the current slot, keep the animator's "Ammo"
 * in step and raise events for listeners. The current and previous slot ids form a pair: when they
 * differ, the previous weapon may still have to be holstered. `m_reloading` blocks both firing and
 * a second reload.
 */
#include "game/combat/hero/HeroWeaponManager.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/hero/AnimatorExtension.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/hero/SceneLinkedSMB.h"
#include "game/combat/camera/CameraExt.h"
#include "game/combat/weapons/Aiming.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Grimward {

namespace {

// Indexed by the slot being left, so the order must follow the slot numbers.
constexpr const char* kFromTriggers[HeroWeaponManager::kSlots] = {"FromSidearm", "FromPrimary",
                                                                  "FromSpecial"};

void Attach(RangedWeapon* weapon, Transform* anchor) {
    if (!weapon || !anchor) return;
    weapon->transform()->SetParent(anchor, false);
    // Clears any local offset, so the weapon sits exactly on its anchor.
    weapon->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
}

} // namespace

// The first matching tag wins, so a weapon tagged both Sidearm and Primary is a sidearm; one with
// neither goes to the special slot.
int HeroWeaponManager::SlotOf(const Weapon& weapon) {
    if (weapon.HasTag(WeaponTag::Sidearm)) return kSidearmSlot;
    if (weapon.HasTag(WeaponTag::Primary)) return kPrimarySlot;
    return kSpecialSlot;
}

void HeroWeaponManager::Awake() {
    FetchLinks();
}

void HeroWeaponManager::FetchLinks() {
    // Also at each set-up: the builder may add the hero's parts after this one.
    if (!m_animator) m_animator = GetComponent<Animator>();
    if (!m_rootMotion) m_rootMotion = GetComponent<HeroRootMotion>();
    if (!m_hero) m_hero = GetComponent<Hero>();
}

void HeroWeaponManager::Start() {
    if (defaultWeapons.empty()) return;
    int next = 0;
    for (const Ref<RangedWeapon>& weapon : defaultWeapons) {
        // An empty entry uses up no slot: a list of weapon, null, weapon fills slots 0 and 1.
        // Slots here follow list order, not tags.
        if (!weapon) continue;
        if (next >= kSlots) break;
        m_weapons[static_cast<size_t>(next)] = weapon;
        Holster(weapon.get(), next);
        weapon->infiniteAmmo = infiniteAmmo;
        weaponsOrder.push_back(next);
        ++next;
    }
    FinishSetUp();
}

RangedWeapon* HeroWeaponManager::weapon(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    return m_weapons[static_cast<size_t>(slot)].get();
}

RangedWeapon* HeroWeaponManager::currentWeapon() const {
    return weapon(m_currentWeaponId);
}

float HeroWeaponManager::reloadingProgress() const {
    // With a duration of 2 and half a second left this gives 0.75.
    return 1 - (reloadEndTime - Time::time) / debug_reload_duration;
}

template <class F> void HeroWeaponManager::ForEachWeapon(F&& f) const {
    for (const Ref<RangedWeapon>& w : m_weapons)
        if (w) f(*w);
}

void HeroWeaponManager::Holster(RangedWeapon* w, int slot) {
    Attach(w, holsters[static_cast<size_t>(slot)].get());
}

void HeroWeaponManager::ClearSlots() {
    for (Ref<RangedWeapon>& w : m_weapons) {
        if (w) Destroy(w->gameObject());
        w = nullptr;
    }
    weaponsOrder.clear();
    indexInOrder = 0;
    m_aiming = nullptr;
    m_aimingOwner = nullptr;
    // A reload cut off here never reaches its own last line, so the flag is cleared by hand below.
    StopAllCoroutines();
    m_reloading = false;
}

void HeroWeaponManager::Init(const std::shared_ptr<WeaponSet>& weaponSet) {
    Init(weaponSet ? *weaponSet : WeaponSet());
}

void HeroWeaponManager::Init(const WeaponSet& weaponSet) {
    FetchLinks();
    const auto entries = weaponSet.ToArray();
    // A battle's weapons replace whatever an earlier set-up left.
    ClearSlots();
    for (int i = 0; i < WeaponSet::kSlots; ++i) {
        const std::shared_ptr<Weapon>& entry = entries[static_cast<size_t>(i)];
        if (!entry || !CombatObjectsPool::ME) continue;
        RangedWeapon* runtime = CombatObjectsPool::ME->GetWeapons(entry);
        if (!runtime) continue;
        // An ammo list shorter than the set leaves the remaining weapons without this limit.
        if (weaponSet.ammo && static_cast<size_t>(i) < weaponSet.ammo->size())
            runtime->EnableLimitedAmmo((*weaponSet.ammo)[static_cast<size_t>(i)]);
        const int slot = SlotOf(*entry);
        Ref<RangedWeapon>& occupant = m_weapons[static_cast<size_t>(slot)];
        // Two weapons of one slot: the later one takes it, and the displaced one goes away with
        // this battle instead of hanging on the hero unseen.
        if (occupant) Destroy(occupant->gameObject());
        occupant = runtime;
        Holster(runtime, slot);
        weaponsOrder.push_back(slot);
    }
    FinishSetUp();
}

void HeroWeaponManager::FinishSetUp() {
    if (weaponsOrder.empty()) return;
    m_currentWeaponId = weaponsOrder.front();
    // Equal ids mean there is no previous weapon to holster.
    m_previoustWeaponId = m_currentWeaponId;
    UpdateController(m_currentWeaponId);
    DrawCurrentWeapon();
    hack_firstTime = true;
}

// Fills the slots with the pool's default weapons and starts with the primary. weaponsOrder stays
// empty, so NextWeaponInOrder has nothing to switch to after this set-up.
void HeroWeaponManager::Init() {
    FetchLinks();
    ClearSlots();
    if (!CombatObjectsPool::ME) return;
    const auto defaults = CombatObjectsPool::ME->GetDefaultWeapons();
    for (int slot = 0; slot < kSlots; ++slot) {
        m_weapons[static_cast<size_t>(slot)] = defaults[static_cast<size_t>(slot)];
        Holster(defaults[static_cast<size_t>(slot)], slot);
    }
    // The fourth default has no slot here, so its object is destroyed.
    if (defaults[3]) Destroy(defaults[3]->gameObject());
    m_currentWeaponId = kPrimarySlot;
    m_previoustWeaponId = kPrimarySlot;
    UpdateController(kPrimarySlot);
    if (RangedWeapon* primary = weapon(kPrimarySlot)) {
        m_aiming = primary->GetComponent<IAiming>();
        // The same object seen as a Behaviour. Each use of the aiming tests both pointers; without
        // them Fire falls back to a damage scale of 1.
        m_aimingOwner = dynamic_cast<Behaviour*>(m_aiming);
    }
    DrawCurrentWeapon();
}

void HeroWeaponManager::EnableInfiniteAmmo() {
    ForEachWeapon([](RangedWeapon& w) { w.infiniteAmmo = true; });
}

// The id must be a valid slot, since the controller array is indexed without a check; the slot
// itself may be empty.
void HeroWeaponManager::UpdateController(int id) {
    RangedWeapon* w = weapon(id);
    if (m_animator) {
        if (const auto& controller = AnimatorControllers[static_cast<size_t>(id)])
            m_animator->SetRuntimeAnimatorController(controller);
        if (w) {
            m_animator->SetInteger("WeaponHandlingSpeed", w->handlingSpeed);
            m_animator->SetInteger("Ammo", w->ammo);
        }
    }
    if (m_rootMotion && w) m_rootMotion->ApplyWeaponSpeedMultiplier(w->heroSpeedMultiplier);
    // Done after the controller is set, so that the states of the new graph get the hero as their
    // owner.
    if (m_animator && m_hero) SceneLinkedSMB<Hero>::Initialise(m_animator.get(), m_hero.get());
}

// Returns false, changing nothing, for the current slot, an empty slot or an id out of range.
bool HeroWeaponManager::SwitchWeapon(int id) {
    if (id == m_currentWeaponId || !weapon(id)) return false;
    // Finish whatever an earlier switch left half done.
    PutDownPreviousWeapon();
    DrawCurrentWeapon();
    UpdateController(id);
    // Keep this order. Going from 1 to 2 leaves previous at 1 and current at 2; swapped, both
    // would be 2 and the old weapon would never be holstered.
    m_previoustWeaponId = m_currentWeaponId;
    m_currentWeaponId = id;
    if (m_animator && m_animator->GetBool("CanPlayWeaponChangeAnimation")) {
        // The change state holsters and draws at its own times.
        AnimatorExtension::SetTriggerOneFrame(m_animator.get(), kFromTriggers[m_previoustWeaponId], this);
    } else {
        // With no change animation to do it, swap the two weapons at once.
        PutDownPreviousWeapon();
        DrawCurrentWeapon();
    }
    onAmmoChanged();
    onWeaponChanged(m_currentWeaponId);
    CameraExt::Shake(Camera::main(), kSwitchShakeMagnitude, kSwitchShakeFrequency, kSwitchShakeDuration);
    return true;
}

void HeroWeaponManager::NextWeaponInOrder() {
    // The first call after a set-up is swallowed, so the opening weapon stays in hand until the
    // second.
    if (hack_firstTime) {
        hack_firstTime = false;
        return;
    }
    ++indexInOrder;
    // Past the end of the order the last weapon simply stays.
    if (indexInOrder >= static_cast<int>(weaponsOrder.size())) return;
    onChangingWeaponInOrder();
    SwitchWeapon(weaponsOrder[static_cast<size_t>(indexInOrder)]);
}

void HeroWeaponManager::NextWeapon() {
    // An empty neighbouring slot is not skipped: SwitchWeapon refuses it and the current weapon
    // stays.
    SwitchWeapon((m_currentWeaponId + 1) % kSlots);
}

void HeroWeaponManager::PrevWeapon() {
    // Adding kSlots keeps the sum from going negative: slot 0 wraps to kSlots - 1, where a plain
    // -1 would stay -1 under %.
    SwitchWeapon((m_currentWeaponId + kSlots - 1) % kSlots);
}

void HeroWeaponManager::PutDownPreviousWeapon() {
    if (m_previoustWeaponId == m_currentWeaponId) return; // nothing was put away yet
    Holster(weapon(m_previoustWeaponId), m_previoustWeaponId);
}

void HeroWeaponManager::DrawCurrentWeapon() {
    Attach(currentWeapon(), hand.get());
}

bool HeroWeaponManager::Fire() {
    if (m_reloading) return false;
    RangedWeapon* w = currentWeapon();
    if (!w) return false;
    // Read before ResetAiming below, so the shot uses the accuracy built up so far.
    const float damageScale = m_aiming && m_aimingOwner ? m_aiming->GetAimingAccuracy() : 1.0f;
    // The callback may run after this object is gone, so it holds a Ref and tests it instead of
    // using a bare `this`.
    Ref<HeroWeaponManager> self(this);
    if (!w->Fire(damageScale, [self] {
            if (self) self->OnFireEnd();
        }))
        return false;
    if (m_animator) {
        m_animator->SetTrigger("ShootAnimation");
        m_animator->SetInteger("Ammo", w->ammo);
    }
    onAmmoChanged();
    ResetAiming();
    return true;
}

// Reloads by itself once the magazine is empty and there is a reserve. It looks at the weapon in
// hand when the shot ends, which after a switch need not be the one that fired.
void HeroWeaponManager::OnFireEnd() {
    RangedWeapon* w = currentWeapon();
    if (w && w->ammo == 0 && (w->infiniteTotalAmmo || w->totalAmmo > 0)) Reload();
}

void HeroWeaponManager::Aiming() {
    if (!m_aiming || !m_aimingOwner) return;
    m_aiming->UpdateAiming(m_hero ? m_hero->currentTarget.enemy.get() : nullptr);
}

void HeroWeaponManager::ResetAiming() {
    if (m_aiming && m_aimingOwner) m_aiming->ResetAiming();
}

void HeroWeaponManager::Reload() {
    RangedWeapon* w = currentWeapon();
    if (!w || m_reloading) return;
    if (!w->infiniteTotalAmmo && w->totalAmmo <= 0) return;
    // A full magazine starts no reload.
    if (w->ammo < w->maxAmmo()) StartCoroutine(ReloadRoutine());
}

Routine HeroWeaponManager::ReloadRoutine() {
    // Set before the wait, so that Fire and Reload are refused for its whole length.
    m_reloading = true;
    reloadEndTime = Time::time + debug_reload_duration;
    onReloading();
    co_await Wait::Seconds(debug_reload_duration);
    // The weapon in hand now is the one reloaded, even after a switch during the wait.
    if (RangedWeapon* w = currentWeapon()) {
        w->Reload();
        if (m_animator) m_animator->SetInteger("Ammo", w->ammo);
    }
    onAmmoChanged();
    m_reloading = false;
}

void HeroWeaponManager::OnDisable() {
    // Routines die with the object; a reload cut short must not lock the trigger.
    m_reloading = false;
}

// Reaches every held weapon of this ammo type, in hand or holstered, then refreshes the animator
// for the one in hand.
void HeroWeaponManager::AddAmmo(AmmoType ammoType, int amount) {
    ForEachWeapon([&](RangedWeapon& w) {
        if (w.ammoType == ammoType) w.AddAmmo(amount);
    });
    if (m_animator)
        if (RangedWeapon* w = currentWeapon()) m_animator->SetInteger("Ammo", w->ammo);
    onAmmoChanged();
}

std::unordered_map<std::shared_ptr<Weapon>, int> HeroWeaponManager::GetRemainingAmmoCount() const {
    std::unordered_map<std::shared_ptr<Weapon>, int> remaining;
    ForEachWeapon([&](RangedWeapon& w) {
        // Weapons without a Weapon entry have no key and are left out.
        if (w.weapon()) remaining[w.weapon()] = w.remainingAmmo();
    });
    return remaining;
}

// Like the bonuses below, this reaches only the weapons held now; those brought in by a later Init
// do not receive it.
void HeroWeaponManager::AdditionalCriticalDamage(float f) {
    ForEachWeapon([f](RangedWeapon& w) { w.AddCriticalDamageBonus(f); });
}
void HeroWeaponManager::AdditionalCriticalChance(float f) {
    ForEachWeapon([f](RangedWeapon& w) { w.AddCriticalChanceBonus(f); });
}
void HeroWeaponManager::AddRateOfFireBonus(float f) {
    ForEachWeapon([f](RangedWeapon& w) { w.AddFireRateBonus(f); });
}
void HeroWeaponManager::AddDamageBonus(float f) {
    ForEachWeapon([f](RangedWeapon& w) { w.AddDamageBonus(f); });
}
void HeroWeaponManager::AddAmmoCapacityBonus(float f) {
    ForEachWeapon([f](RangedWeapon& w) { w.AddAmmoCapacityBonus(f); });
}
void HeroWeaponManager::AddAccuracyBonus(float f) {
    ForEachWeapon([f](RangedWeapon& w) { w.AddAccuracyBonus(f); });
}

void HeroWeaponManager::DoMeleeAttack(Enemy* enemy) {
    if (RangedWeapon* w = currentWeapon()) w->DoMeleeAttack(enemy, transform()->forward());
}

// Afterwards the slots are empty, so Fire returns false and Reload does nothing until the next
// set-up.
void HeroWeaponManager::Dispose() {
    ClearSlots();
}

} // namespace Grimward
