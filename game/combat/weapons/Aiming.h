#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Prelude.h"

namespace Grimward {

class Enemy;

// A weapon that ramps its damage up while the hero aims (the hero weapon manager drives it).
class IAiming {
public:
    virtual ~IAiming() = default;
    virtual void UpdateAiming(Enemy* enemy) = 0;
    virtual void ResetAiming() = 0;
    virtual void StopAiming() = 0;
    // 0..1: how far the aim has settled.
    virtual float GetAimingAccuracy() const = 0;
};

// What an aim shows while it settles; the HUD's reticle (AimingBasicHud) implements it.
class AimingHud : public Behaviour {
public:
    virtual void Init() = 0;
    virtual void UpdateVisuals(Enemy* enemy, float rate) = 0;
    virtual void StopAiming() = 0;
};

class AimingBasic : public Behaviour, public IAiming {
public:
    Ref<AimingHud> aimingHud;
    float aimingDuration = 1;

    void UpdateAiming(Enemy* enemy) override;
    void ResetAiming() override;
    void StopAiming() override;
    float GetAimingAccuracy() const override;

private:
    float m_aimingTime = std::numeric_limits<float>::infinity();
    bool m_isAiming = false;
};

} // namespace Grimward
