/*
 * Keeps health between 0 and the maximum and turns hits into health loss and death. Every change
 * to m_health goes through SetHealthValue, which clamps it and then tells the listeners.
 * TakeDamage ends in a dead state that blocks further hits and heals until InitDefaults clears it.
 */
#include "game/combat/battle/Damageable.h"

#include "game/combat/battle/DamageDirector.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace Grimward {

float Damageable::normalizedHealth() const {
    const float max = maxHealth();
    if (max <= 0) return 0;
    return Mathf::Clamp01(m_health / max);
}

void Damageable::Awake() {
    InitDefaults();
}

void Damageable::InitDefaults() {
    baseHealthBonus = 0;
    healBonus = 0;
    // The bonus has to be cleared first, since the clamp reads it through maxHealth().
    SetHealthValue(baseHealth * baseHealthScale);
    dead = false;
    if (collider) collider->SetEnabled(true);
}

void Damageable::Init(float healthScale) {
    baseHealthScale = healthScale;
    InitDefaults();
}

void Damageable::SetHealthValue(float value) {
    m_health = Mathf::Clamp(value, 0.0f, std::max(0.0f, maxHealth()));
    onHealthChanged(normalizedHealth());
}

void Damageable::Heal(float value) {
    if (dead) return;
    SetHealthValue(m_health + (1 + healBonus) * maxHealth() * value);
}

void Damageable::AddBaseHealthBonus(float bonusPercentage) {
    baseHealthBonus += bonusPercentage;
    // Health grows along with the maximum: 50 of 100 with a first bonus of 0.1 becomes 55 of 110.
    SetHealthValue(m_health * (1 + bonusPercentage));
}

void Damageable::TakeDamage(Damage damage) {
    if (dead) return;
    if (ignoreDamage) {
        onIgnoreDamage(damage);
        return;
    }
    if (!invincible) {
        float amount = damage.physical + damage.melee;
        // Random::value includes 1; a chance of 100 must always crit and 0 never.
        const float r = Random::value();
        // critDamage is a percentage of the hit: 250 turns 10 into 25.
        if (r < damage.critChance / 100.0f || damage.critChance >= 100.0f)
            amount *= damage.critDamage / 100.0f;
        if (m_damageDirector) amount = m_damageDirector->ReducePlayerDamage(amount);
        SetHealthValue(m_health - amount);
    }
    onTakeDamage(damage);
    // A listener of onTakeDamage may already have dealt the killing hit, so dead is checked again
    // to keep onDeath from firing twice.
    if (m_health <= 0 && !dead) {
        dead = true;
        if (collider) collider->SetEnabled(false);
        onDeath();
    }
}

} // namespace Grimward
