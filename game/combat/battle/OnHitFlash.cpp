#include "game/combat/battle/OnHitFlash.h"
#include "game/render/MaterialSettings.h"

#include "game/combat/battle/Damageable.h"

namespace Grimward {

void OnHitFlash::OnEnable() {
    // The body's health sits on this object or, for a part's flash, above it.
    m_damageable = GetComponent<Damageable>();
    if (!m_damageable) m_damageable = GetComponentInParent<Damageable>(true);
    Subscribe();
}

void OnHitFlash::OnDisable() {
    Unsubscribe();
}

void OnHitFlash::Subscribe() {
    if (!m_damageable) return;
    m_damageable->onTakeDamage.Add(this, &OnHitFlash::OnTakeDamage);
    m_damageable->onIgnoreDamage.Add(this, &OnHitFlash::OnIgnoreDamage);
    m_damageable->onDeath.Add(this, &OnHitFlash::OnDeath);
}

void OnHitFlash::Unsubscribe() {
    if (!m_damageable) return;
    m_damageable->onTakeDamage.Remove(this, &OnHitFlash::OnTakeDamage);
    m_damageable->onIgnoreDamage.Remove(this, &OnHitFlash::OnIgnoreDamage);
    m_damageable->onDeath.Remove(this, &OnHitFlash::OnDeath);
}

void OnHitFlash::OnTakeDamage(Damage) {
    PlayEffect(kTakeDamage);
}

void OnHitFlash::OnIgnoreDamage(Damage) {
    PlayEffect(kIgnoreDamage);
}

void OnHitFlash::OnDeath() {
    PlayEffect(kDeath);
    Unsubscribe();
}

void OnHitFlash::PlayEffect(const Color& color) {
    // Parts built after this component (templates add renderers later) are found on first use.
    if (flashable.empty())
        for (MaterialSettings* m : GetComponentsInChildren<MaterialSettings>(true)) flashable.emplace_back(m);
    for (const auto& m : flashable)
        if (m) m->Flash(color);
}

} // namespace Grimward
