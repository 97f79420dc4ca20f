/*
 * Blends the emission of the collected materials towards a flash colour and lets it fade back.
 * Start gathers the materials and subscribes to the Damageable above; its events and outside
 * callers reach PlayEffect, which sets full strength, and Update lowers it.
 */
#include "game/render/OnHitFlash.h"

#include "game/combat/Damageable.h"

#include "engine/core/Time.h"

namespace Grimward {

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void OnHitFlash::Start() {
    if (flashList.empty())
        for (Renderer* r : GetComponentsInChildren<Renderer>(true)) flashList.emplace_back(r);
    for (const auto& r : flashList) {
        if (!r) continue;
        auto m = r->material();
        if (!m) continue;
        // Both lists grow together, so Apply can use one index for a material and its resting
        // emission.
        m_materials.push_back(m);
        m_baseEmission.push_back(m->HasProperty(kEmission) ? m->GetColor(kEmission) : Color(0, 0, 0, 1));
    }
    m_damageable = GetComponentInParent<Damageable>(true);
    if (m_damageable) {
        m_damageable->onTakeDamage.Add(this, &OnHitFlash::OnHit);
        m_damageable->onIgnoreDamage.Add(this, &OnHitFlash::OnIgnored);
        m_damageable->onDeath.Add(this, &OnHitFlash::OnDeath);
    }
}

void OnHitFlash::OnDestroy() {
    // Unsubscribes if death has not done so already; the null check there makes a second call
    // harmless.
    OnDeath();
}

void OnHitFlash::OnHit(Damage) {
    PlayEffect(hitColor);
}

void OnHitFlash::OnIgnored(Damage) {
    PlayEffect(ignoredColor);
}

void OnHitFlash::OnDeath() {
    if (!m_damageable) return;
    m_damageable->onTakeDamage.Remove(this, &OnHitFlash::OnHit);
    m_damageable->onIgnoreDamage.Remove(this, &OnHitFlash::OnIgnored);
    m_damageable->onDeath.Remove(this, &OnHitFlash::OnDeath);
    // Only the subscriptions end here; a flash in progress still fades out in Update.
    m_damageable = nullptr;
}

void OnHitFlash::PlayEffect(const Color& color) {
    m_color = color;
    m_intensity = 1.0f;
    Apply();
}

void OnHitFlash::Update() {
    if (m_intensity <= 0.0f) return;
    // With a duration of 0.18, a 0.06 s frame takes off a third. A duration of zero or less ends
    // the flash on the next update.
    m_intensity = duration > 0.0f ? m_intensity - Time::deltaTime / duration : 0.0f;
    if (m_intensity < 0.0f) m_intensity = 0.0f;
    // Also runs on the step that reaches zero, which writes the resting colour back.
    Apply();
}

void OnHitFlash::Apply() {
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        const Color& base = m_baseEmission[i];
        const float k = m_intensity;
        // Strength 1 gives the flash colour, 0 the resting one, 0.5 the midpoint; alpha is fixed
        // at 1.
        m_materials[i]->SetColor(kEmission,
                                 Color(base.r + (m_color.r - base.r) * k, base.g + (m_color.g - base.g) * k,
                                       base.b + (m_color.b - base.b) * k, 1.0f));
    }
}

} // namespace Grimward
