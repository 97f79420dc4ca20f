#pragma once
#include <vector>

#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Grimward {

class Damageable;
class MaterialSettings;
struct Damage;

// Lights a body up for a moment: on every hit it takes, on a hit it shrugs off, at its death, and
// on request (the teleport's blue flash), through the body's lit-renderer settings.
class OnHitFlash : public Behaviour {
public:
    static inline const Color kTakeDamage{6 * 0.15f, 3 * 0.15f, 0.5f * 0.15f, 0.15f};
    static inline const Color kIgnoreDamage{0.5f * 0.15f, 3 * 0.15f, 6 * 0.15f, 0.15f};
    static inline const Color kDeath{1.4f, 0.2f, 0.05f, 1};

    // Every lit part of the body below this object when left empty.
    std::vector<Ref<MaterialSettings>> flashable;
    Ref<Damageable> m_damageable;

    void PlayEffect(const Color& color);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTakeDamage(Damage damage);
    void OnIgnoreDamage(Damage damage);
    void OnDeath();
    void Subscribe();
    void Unsubscribe();
};

} // namespace Grimward
