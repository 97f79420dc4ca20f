#pragma once
#include "game/Prelude.h"
#include "game/meta/ui/SpecialPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class Achievement;
class SpecialStartAchievements;
class ZVButton;

// One starter task: its text and a claim button that explains itself while it cannot be used.
class StartAchievementsPanelSlot : public Behaviour {
public:
    static constexpr const char* kRewardClaimed = "Reward claimed";
    static constexpr const char* kCompleteFirst = "Complete the task first";

    Ref<Text> description;
    Ref<ZVButton> claimButton;
    Ref<Button> claimedButton;

    void Init(std::shared_ptr<Achievement> achievement, std::function<void()> onRewardClaimed);
    void UpdateVisuals();
    void Claim();
    void NotCompletedOrClaimed();
    void Advance();

    const std::shared_ptr<Achievement>& achievement() const { return m_achievement; }

private:
    std::shared_ptr<Achievement> m_achievement;
    std::function<void()> m_onRewardClaimed;
};

// The starter tasks' panel: the eight tasks, claimable ones first, and the offer's countdown.
class StartAchievementsPanel : public SpecialPanel {
public:
    Ref<Text> timer;
    Ref<StartAchievementsPanelSlot> dailyAchievemntPanelProto;
    std::function<StartAchievementsPanelSlot*(Transform*)> slotFactory;
    std::vector<Ref<StartAchievementsPanelSlot>> m_content;

    void Init(std::shared_ptr<Special> special) override;
    void Init() override;
    void Dispose() override;
    void UpdatePanels();

private:
    Routine Countdown();

    std::shared_ptr<SpecialStartAchievements> m_special;
    Coroutine m_countdown;
};

} // namespace Grimward
