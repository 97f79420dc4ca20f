#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSet.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Grimward {

class Damageable;
class DropSpawner;
class Enemy;
class Hero;

// Sets one battle's difficulty: fits each room's enemy health so that a simple fight model predicts
// the level's damage budget, caps the damage the hero takes once the budget is spent, hands back
// health above the budget and rations enemy attacks. Plain object, one per battle.
class DamageDirector : public std::enable_shared_from_this<DamageDirector> {
public:
    // What the fight model reads of one enemy.
    struct EnemyModel {
        float baseHealth = 0;
        float dps = 0;
        bool melee = false;
        float meleeRange = 0;
        float realSpeed = 0;
        float initDistance = 0;
    };

    static constexpr float kStartScale = 0.1f;
    static constexpr int kMaxDoublings = 30; // the fit gives up growing the scale here
    // Halvings of the bracket before the fit gives up and leaves enemies at their base health: with
    // huge figures the bracket ends as two neighbouring floats and never narrows further.
    static constexpr int kMaxBisections = 64;
    static constexpr float kRangedWait = 2.0f;
    static constexpr float kMeleeWaitExtra = 0.4f;
    // The bracket the fit reaches when no damage rate is required (an infinite prediction).
    static constexpr float kNoRequiredDPSScale = 0.10625f;

    DamageDirector(Hero* hero, const WeaponSet& weapons, float requiredDPS, float requiredDamage,
                   std::shared_ptr<DropSpawner> dropSpawner);
    // The same without a hero component: the health whose hits are capped and where the hero stands.
    DamageDirector(Damageable* heroHealth, Transform* heroTransform, const WeaponSet& weapons,
                   float requiredDPS, float requiredDamage, std::shared_ptr<DropSpawner> dropSpawner);
    ~DamageDirector();
    DamageDirector(const DamageDirector&) = delete;
    DamageDirector& operator=(const DamageDirector&) = delete;

    void InitEnemies(const std::vector<Enemy*>& enemies);
    bool PermissionToAttack();
    float ReducePlayerDamage(float damage);
    void EnemyKilled(Enemy* enemy);

    // The fit on plain models (ordered as the hero meets them): the scale its enemies get.
    float FitHealthScale(const std::vector<EnemyModel>& ordered) const;
    float PredictDamage(const std::vector<EnemyModel>& ordered, float healthScale) const;
    float RequiredDamageRealDPSCorrection(float requiredDPS, float requiredDamage) const;
    // The budget moves towards a full health bar (100) as the first weapon's ammunition covers less
    // of the room's total health.
    void RequiredDamageInsufficientAmmoCorrection(float totalHealth);
    // Heal drops owed at an enemy's death at `position` (the over-budget and end-of-room heals).
    void OnEnemyDeath(const Vector3& position);

    float requiredDamage() const { return m_requiredDamage; }
    float requiredDPS() const { return m_requiredDPS; }
    float requiredWeaponDamage() const { return m_requiredWeaponDamage; }
    float playerDPS() const { return m_playerDPS; }
    float totalDamageDealt() const { return m_totalDamageDealt; }
    int magazineAmmo() const { return m_magazineAmmo; }

    // Every heal drop the director hands out (value as a fraction of maximum health, position).
    Event<float, Vector3> onHealthDrop;

    int totalEnemies = 0;
    int deadEnemies = 0;
    float healthHealed = 0;

private:
    void SetEnemyHealth(const std::vector<Enemy*>& enemies);
    void SpawnHealth(float value, const Vector3& position);
    static float TotalHealth(const std::vector<Enemy*>& enemies);

    Ref<Damageable> m_heroHealth;
    Ref<Transform> m_heroTransform;
    Ref<Hero> m_hero;
    WeaponSet m_weaponSet;
    float m_requiredDPS = 0;
    float m_requiredWeaponDamage = 0;
    float m_requiredDamage = 0;
    float m_playerDPS = 0;
    float m_reloadTime = 1.5f;
    int m_magazineAmmo = 0;
    float m_firstWeaponDamage = 0; // average damage per shot
    int m_firstWeaponIndex = -1;
    float m_totalDamageDealt = 0;
    std::shared_ptr<DropSpawner> m_dropSpawner;
};

} // namespace Grimward
