#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/Damage.h"
#include "game/combat/battle/Faction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Grimward {

class DamageDirector;

// Health of the hero and of every enemy. Hits arrive as Damage values through TakeDamage; listeners
// react through the four events, never by polling.
class Damageable : public Behaviour {
public:
    Ref<Collider> collider; // enabled at set-up, disabled at death
    Grimward::Faction faction = Grimward::Faction::Hero;
    float baseHealth = 100;
    float baseHealthScale = 1;
    float baseHealthBonus = 0; // fraction added to the maximum (0.1 = +10 %)
    float healBonus = 0;       // fraction added to every heal
    bool dead = false;
    bool invincible = false;   // hits subtract nothing but are still reported
    bool ignoreDamage = false; // hits are dropped; only onIgnoreDamage hears them

    Event<Damage> onTakeDamage;
    Event<Damage> onIgnoreDamage;
    Event<float> onHealthChanged; // normalised health, at every assignment
    Event<> onDeath;

    float health() const { return m_health; }
    float maxHealth() const { return baseHealth * baseHealthScale * (1 + baseHealthBonus); }
    float normalizedHealth() const;

    void Init(float healthScale);
    void SetHealth(float value) { SetHealthValue(value); }
    // value is a fraction of the maximum health (0.15 heals 15 %).
    void Heal(float value);
    void AddBaseHealthBonus(float bonusPercentage);
    void AddHealBonus(float healBonusPercentage) { healBonus += healBonusPercentage; }
    void SetIgnoreDamage(bool value) { ignoreDamage = value; }
    // Only the hero's component carries the director; it caps the damage the hero takes.
    void SetDamageDirector(DamageDirector* director) { m_damageDirector = director; }
    DamageDirector* damageDirector() const { return m_damageDirector; }

    virtual void TakeDamage(Damage damage);

protected:
    void Awake() override;

private:
    void InitDefaults();
    void SetHealthValue(float value);

    float m_health = 0;
    DamageDirector* m_damageDirector = nullptr; // cleared by the director when it goes away
};

} // namespace Grimward
