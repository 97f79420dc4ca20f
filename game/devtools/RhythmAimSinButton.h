#pragma once
#include "game/devtools/RhythmAimButton.h"

namespace Grimward {

// The aim button with a swing: the crosshair swings through the centre along a turning line, and
// the swing dies away within 5 s, so a press counts near each crossing at first and anywhere later.
class RhythmAimSinButton : public RhythmAimButton {
public:
    static constexpr float kSwing = 100;      // canvas units at full amplitude
    static constexpr float kDampingTime = 10; // aiming seconds (running at double speed)
    static constexpr float kRingSwing = 30;   // degrees
    static constexpr float kTurnSpeed = 90;   // degrees a second

    Ref<RectTransform> crosshairParent;
    Ref<RectTransform> temperatureRing;
    float m_aimingTime = 0;

    void Init(Enemy* enemy, int tapCount, float fireRate) override;
    float GetAimingAccuracy() override { return onTarget() ? 1.0f : 0.0f; }

    // The swing's amplitude now, in canvas units.
    float amplitude() const;

protected:
    void MoveCrosshair() override;
};

} // namespace Grimward
