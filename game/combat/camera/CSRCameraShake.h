#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "game/Prelude.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// An older noise shake: decaying routines write one local turn that is applied after every frame.
class CSRCameraShake : public Behaviour {
public:
    Vector2 shakeAmplitude{1, 1};
    float shakeFrequency = 10;
    float decayRate = 0.05f;
    Quaternion shakeRot = Quaternion::identity;

    void AddShake(float magnitude) { AddShake(magnitude, shakeFrequency, decayRate); }
    void AddShake(float magnitude, float frequency) { AddShake(magnitude, frequency, decayRate); }
    void AddShake(float magnitude, float frequency, float decay);

protected:
    void Update() override { shakeRot = Quaternion::identity; }
    void LateUpdate() override;

private:
    Routine DoShake(float amplitude, float frequency, float decay);
};

} // namespace Grimward
