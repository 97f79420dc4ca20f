#pragma once
#include "game/devtools/RhythmButton.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace Grimward {

// Aim by timing: a crosshair wanders about the button's centre, and a press counts while it lies
// within the aim radius; every counted press brings the hit nearer.
class RhythmAimButton : public RhythmButton {
public:
    static constexpr float kAimRadius = 34; // canvas units
    static constexpr float kWander = 250;

    Ref<Image> crosshair;
    Ref<Image> aim;
    Ref<Text> miss;
    Ref<Enemy> m_enemy;
    int m_maxTapCount = 0;
    int m_tapCount = 0;
    Ref<RectTransform> crosshairRT;
    float aimRadius = kAimRadius;

    void Init(Enemy* enemy, int tapCount, float fireRate) override;
    bool OnTap() override;
    void OnRelease() override {}
    float GetAimingAccuracy() override { return 1; }

    bool onTarget() const;

protected:
    void Start() override;
    void LateUpdate() override;
    // This frame's crosshair motion.
    virtual void MoveCrosshair();
    RectTransform* crosshairRect();
};

} // namespace Grimward
