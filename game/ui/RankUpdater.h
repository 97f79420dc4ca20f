#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
}

namespace Grimward {

class Rank;

// The rank panel of a completed run: adds the run's experience, counts it up and promotes when the
// next rank is reached. Runs on real time.
class RankUpdater : public Behaviour {
public:
    Ref<GameObject> content;
    Ref<Text> missionXP;
    Color xpStartColor{1, 1, 1, 1};
    Color xpEndColor{0.3f, 1, 0.4f, 1};
    Ref<Slider> progressSlider;
    Ref<Text> progressCounter;
    Ref<GameObject> promoteScreen;
    Ref<Image> rankLogo;
    Ref<Text> rankLabel;
    std::shared_ptr<AudioClip> promotionSound;
    float animationDuration = 0.5f;

    void Init(int xpAmount, std::function<void()> onComplete);
    void PromotionScreenClosed();

private:
    Routine Reveal();
    void Complete();

    std::shared_ptr<Rank> m_rank;
    int m_xpAmount = 0;
    bool m_atCap = false;
    std::function<void()> m_onComplete;
};

} // namespace Grimward
