#pragma once
#include "game/devtools/RhythmButton.h"

namespace engine {
class Image;
}

namespace Grimward {

// The plainest beat: a circle closes within 0.5 to 1.5 s and turns white when aimed. It never hits
// nor removes itself; whoever made it asks for the accuracy and removes it.
class SimplestAiming : public RhythmButton {
public:
    static constexpr float kMinCountdown = 0.5f;
    static constexpr float kMaxCountdown = 1.5f;
    static constexpr float kCircleBase = 156;
    static constexpr float kCircleGrow = 1.3f;

    Ref<Image> approachCircle;
    Ref<Text> miss;
    float m_secondsToTap = 0;
    Ref<Enemy> m_enemy;
    bool m_hold = false;
    float tapTiminngTolerance = kTapTimingTolerance;
    float earlierTapPenalty = kEarlierTapPenalty;

    bool aimed() const { return m_secondsToTap <= 0; }

    void Init(Enemy* enemy, int tapCount, float fireRate) override;
    bool OnTap() override;
    void OnRelease() override { m_hold = false; }
    // Makes one press, with all its effects; 1 when it counted.
    float GetAimingAccuracy() override { return OnTap() ? 1.0f : 0.0f; }

    void Advance(float seconds);

protected:
    void LateUpdate() override;
};

} // namespace Grimward
