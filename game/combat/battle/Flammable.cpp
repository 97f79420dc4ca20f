/*
 * Listens to a Damageable and turns the flameDamage of a hit into a Burn coroutine that deals
 * small hits back to the same Damageable. m_onFire allows one burn at a time, and later fire only
 * moves its end time. Death or destruction ends the listening, whichever comes first.
 */
#include "game/combat/battle/Flammable.h"

#include "game/combat/battle/Damageable.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace Grimward {

void Flammable::Start() {
    m_damageable = GetComponent<Damageable>();
    if (!m_damageable) return;
    m_damageable->onTakeDamage.Add(this, static_cast<void (Flammable::*)(Damage)>(&Flammable::Ignite));
    m_damageable->onDeath.Add(this, &Flammable::OnDeath);
    m_subscribed = true;
}

void Flammable::OnDestroy() {
    Unsubscribe();
}

void Flammable::OnDeath() {
    Unsubscribe();
}

void Flammable::Unsubscribe() {
    // Death is usually followed by destruction, so the flag turns the second call into a no-op.
    if (!m_subscribed) return;
    m_subscribed = false;
    if (!m_damageable) return;
    m_damageable->onTakeDamage.Remove(this, static_cast<void (Flammable::*)(Damage)>(&Flammable::Ignite));
    m_damageable->onDeath.Remove(this, &Flammable::OnDeath);
}

void Flammable::Ignite(Damage damage) {
    if (damage.flameDamage > 0) Ignite(damage.flameDamage, kIgniteDuration);
}

void Flammable::Ignite(float fireDamage, float duration) {
    if (m_onFire) {
        // A running burn only lasts longer; its tick amount stays.
        m_combustionEndTime += duration;
        return;
    }
    // Has to leave before m_onFire is set, since only a running Burn clears it again.
    if (!isActiveAndEnabled() && !gameObject()->activeInHierarchy()) return;
    m_onFire = true;
    m_combustionEndTime = Time::time + duration;
    if (flameTemplate) {
        GameObject* flame = Instantiate(flameTemplate, fireAnchor ? fireAnchor.get() : transform());
        m_flame = flame ? flame->GetComponent<ParticleSystem>() : nullptr;
    }
    // Spreads the fire damage over the steps: 10 over 5 s is 20 steps of 0.25 s, so 0.5 a tick.
    StartCoroutine(Burn(fireDamage / (duration / m_timeStepSize)));
}

Routine Flammable::Burn(float tickAmount) {
    if (m_flame) m_flame->Play();
    while (Time::time < m_combustionEndTime) {
        // Each tick comes back to Ignite through onTakeDamage, so it must carry no flameDamage or
        // the burn would keep extending itself.
        if (m_damageable) m_damageable->TakeDamage(Damage(tickAmount));
        co_await Wait::Seconds(m_timeStepSize);
    }
    if (m_damageable) m_damageable->TakeDamage(Damage(tickAmount));
    m_onFire = false;
    if (m_flame) {
        m_flame->Stop();
        Destroy(m_flame->gameObject(), 1.0f);
        m_flame = nullptr;
    }
}

} // namespace Grimward
