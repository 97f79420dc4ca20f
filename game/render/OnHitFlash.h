#pragma once
#include <vector>

#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace Grimward {

class Damageable;
struct Damage;

// Lights a body up for a moment: on every hit it takes, on a hit it shrugs off, and on request
// (the teleport's blue flash). Works on the body's own copies of its materials.
class OnHitFlash : public Behaviour {
public:
    std::vector<Ref<Renderer>> flashList; // the renderers to light; every renderer below when empty
    Color hitColor = Color(1.0f, 0.85f, 0.75f, 1.0f);
    Color ignoredColor = Color(0.35f, 0.6f, 1.0f, 1.0f);
    float duration = 0.18f;

    void PlayEffect(const Color& color);
    // Current flash strength, 1 at the start of a flash and 0 when it has faded.
    float intensity() const { return m_intensity; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHit(Damage damage);
    void OnIgnored(Damage damage);
    void OnDeath();
    void Apply();

    Ref<Damageable> m_damageable;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<Color> m_baseEmission;
    Color m_color;
    float m_intensity = 0.0f;
};

} // namespace Grimward
