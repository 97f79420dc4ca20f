#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace Grimward {

class Achievement;
class ItemUI;

// One row of the tasks screen: the task's text, its progress, its reward and a go-to or claim button.
class AchievementPanel : public Behaviour {
public:
    Ref<Image> bg;
    Ref<Text> description;
    Ref<Text> progress;
    Ref<Slider> progressSlider;
    Ref<ItemUI> reward;
    Ref<Button> advanceButton;
    Ref<Button> claimButton;

    void Init(std::shared_ptr<Achievement> achievement, std::function<void()> onRewardClaimed);
    void UpdateVisuals();
    void Advance();
    void Claim();

    const std::shared_ptr<Achievement>& achievement() const { return m_achievement; }

private:
    std::shared_ptr<Achievement> m_achievement;
    std::function<void()> m_onRewardClaimed;
    Color m_descColor{1, 1, 1, 1};
    Color m_panelColor{1, 1, 1, 1};
};

} // namespace Grimward
