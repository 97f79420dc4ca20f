#pragma once
#include "game/Prelude.h"

#include "game/combat/battle/Damage.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class ParticleSystem;
}

namespace Grimward {

class Damageable;

// Vestigial: kept from the design; nothing in the game reaches it.
// Turns the fire part of a hit into a burn: small hits every quarter second for the burn's length.
class Flammable : public Behaviour {
public:
    std::shared_ptr<Prefab> flameTemplate;
    Ref<Transform> fireAnchor;

    static constexpr float kIgniteDuration = 5.0f;

    void Ignite(Damage damage);
    void Ignite(float fireDamage, float duration);

    bool onFire() const { return m_onFire; }
    float combustionEndTime() const { return m_combustionEndTime; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath();
    void Unsubscribe();
    Routine Burn(float tickAmount);

    Ref<Damageable> m_damageable;
    bool m_onFire = false;
    float m_combustionEndTime = 0;
    float m_timeStepSize = 0.25f;
    Ref<ParticleSystem> m_flame;
    bool m_subscribed = false;
};

} // namespace Grimward
