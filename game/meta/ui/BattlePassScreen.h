#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class BattlePassRewardButton;
class BattlepassManager;
class ZVTimerUI;

// The season pass: both tracks as rows of tiles over a horizontal scroll, the tier's progress and the
// season's countdown. Rewards are claimed here, strictly in track order.
class BattlePassScreen : public ScreenBase {
public:
    static constexpr const char* kClaimPreviousMessage = "Claim previous reward first!";

    Ref<ZVTimerUI> timerUI;
    Ref<GameObject> taskPanel;
    Ref<Text> tierCounter;
    Ref<Text> taskDescription;
    Ref<Text> currentTierPointsCounter;
    Ref<Slider> currentTierProgress;
    Ref<Slider> battlePassProgress;
    Ref<ScrollRect> scroll;
    Ref<BattlePassRewardButton> itemProto;
    Ref<Transform> freeRewardsParent;
    Ref<Transform> premiumRewardsParent;
    Ref<Button> AddPointsButton, ResetButton;
    // Builds one tile under a track's row: the copy of the inactive tile template.
    std::function<BattlePassRewardButton*(Transform*)> tileFactory;

    std::vector<Ref<BattlePassRewardButton>> content;
    std::deque<BattlePassRewardButton*> freeRewardQueue;
    std::deque<BattlePassRewardButton*> premiumRewardQueue;
    std::shared_ptr<BattlepassManager> pass;

    void Show();
    void Cleanup();
    void RecreateContent();
    void ClaimFreeReward(BattlePassRewardButton* tile);
    void ClaimPremiumReward(BattlePassRewardButton* tile);
    void UpdateVisuals();
    void debug_add_points();
    void debug_reset();

    // The scroll's horizontal place for a season's progress: -0.12..1.12, clamped to 0..1.
    static float ScrollPosition(float overallProgress);

protected:
    void Init() override;
    void Dispose() override;
    void OnDestroy() override;

private:
    void BuildTrack(const std::vector<Item>& rewards, Transform* parent, int claimed,
                    std::deque<BattlePassRewardButton*>& queue,
                    void (BattlePassScreen::*claim)(BattlePassRewardButton*));
    bool Claim(BattlePassRewardButton* tile, std::deque<BattlePassRewardButton*>& queue, bool premium);
    void PlaceScroll();
    void Unsubscribe();

    bool m_subscribed = false;
};

class UI;
// Builds the pass screen under `screens`; no registry entry: the hub's pass panel opens it.
BattlePassScreen* BuildBattlePassScreen(Transform* screens);

} // namespace Grimward
