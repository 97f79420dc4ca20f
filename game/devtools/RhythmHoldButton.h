#pragma once
#include "game/devtools/RhythmButton.h"

namespace engine {
class Image;
}

namespace Grimward {

// Press when the circle closes, then hold until the bar fills; held time carries over between
// presses, so several shorter holds add up.
class RhythmHoldButton : public RhythmButton {
public:
    static constexpr float kCountdown = 1;
    static constexpr float kCircleBase = 156;
    static constexpr float kCircleGrow = 1.3f;

    Ref<Image> progressBar;
    Ref<Image> approachCircle;
    Ref<Text> miss;
    float m_secondsToTap = 0;
    Ref<Enemy> m_enemy;
    bool m_hold = false;
    float m_totalHoldTime = 0;
    float m_holdTime = 0;
    float m_progress = 0;
    bool completed = false;
    float tapTiminngTolerance = kTapTimingTolerance;
    float earlierTapPenalty = kEarlierTapPenalty;

    void Init(Enemy* enemy, int tapCount, float fireRate) override;
    bool OnTap() override;
    void OnRelease() override { m_hold = false; }
    float GetAimingAccuracy() override { return 1; }
    void SetProgress(float value);

protected:
    void LateUpdate() override;

private:
    void ResizeCircle();
    Routine Hold();

    Coroutine m_holdRoutine;
};

} // namespace Grimward
