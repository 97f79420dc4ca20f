#pragma once
#include "game/devtools/RhythmButton.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace Grimward {

// Taps on the beat: one approach circle a tap, closing a beat apart; a press counts once the
// current circle has closed to within the tolerance, and an early press pushes every circle back.
class RhythmTapButton : public RhythmButton {
public:
    static constexpr float kFirstCircle = 1; // seconds until the first circle closes
    static constexpr float kCircleBase = 70;
    static constexpr float kCircleGrow = 2.2f;
    static constexpr float kFlashSeconds = 0.2f;

    Ref<Image> approachCircleProto;
    Ref<Image> tapReaction;
    Ref<Text> miss;
    std::vector<Ref<Image>> m_approachCircles;
    std::vector<float> m_secondsToTap;
    Ref<Enemy> m_enemy;
    int m_maxTapCount = 0;
    int m_tapCount = 0;
    float tapTiminngTolerance = kTapTimingTolerance;
    float earlierTapPenalty = kEarlierTapPenalty;

    void Init(Enemy* enemy, int tapCount, float fireRate) override;
    bool OnTap() override;
    void OnRelease() override {}
    float GetAimingAccuracy() override { return 1; }

    // Moves every circle from the current one on by `seconds` (negative pushes them back).
    void Advance(float seconds);
    bool ready() const;

protected:
    void LateUpdate() override;

private:
    void StartFlash();
    void StopFlash();
    Routine Flash();

    Coroutine m_flash;
};

} // namespace Grimward
