#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/meta/ui/SpecialPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace Grimward {

class ItemUI;
class SpecialCrystalFund;
class ZVButton;

// One tier row of the crystal fund: the act it needs, the progress toward it and its claim.
class CrystalFundTierSlot : public Behaviour {
public:
    static constexpr const char* kActNotCompleted = "Act not completed";
    static constexpr const char* kAlreadyClaimed = "Already claimed";
    static constexpr const char* kTakeFundFirst = "Take the Crystal Fund to claim its rewards.";

    Ref<Text> description;
    Ref<Slider> progress;
    Ref<Text> counter;
    Ref<ItemUI> reward;
    Ref<ZVButton> claimButton;
    Ref<GameObject> claimed;

    int m_completedAct = 0, m_targetAct = 1, m_rewardTier = 0;
    Item m_reward;
    bool m_claimUnlocked = false, m_claimed = false;
    std::function<bool(int)> m_onClaim;

    void Init(int completedAct, int targetAct, int rewardTier, Item reward, bool claimUnlocked, bool claimed,
              std::function<bool(int)> onClaim);
    void UpdateVisuals();
    void Claim();
    void UnlockRewards();
};

// The crystal fund's panel: the offer block with its take button and countdown, then the ten tiers.
class CrystalFundPanel : public SpecialPanel {
public:
    Ref<Text> timer;
    Ref<Transform> slotsLayout;
    Ref<CrystalFundTierSlot> slotTemplate;
    std::function<CrystalFundTierSlot*(Transform*)> slotFactory;
    Ref<GameObject> offerBlock;
    Ref<GameObject> ownedLabel;
    Ref<Button> takeButton;

    std::vector<Ref<CrystalFundTierSlot>> m_content;

    void Init(std::shared_ptr<Special> special) override;
    void Init() override;
    void Dispose() override;
    bool Claim(int tier);
    // The take button: the fund's EnableSpecial, once, however often it is tapped meanwhile.
    void Take();

    const std::shared_ptr<SpecialCrystalFund>& fund() const { return m_special; }

private:
    Routine Countdown();
    void OnTaken(bool done);

    std::shared_ptr<SpecialCrystalFund> m_special;
    Coroutine m_countdown;
    bool m_taking = false;
};

} // namespace Grimward
