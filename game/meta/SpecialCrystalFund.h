#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/meta/Special.h"

#include <array>
#include <functional>

namespace Grimward {

// Crystals for completed campaign acts: offered for the first five days, kept once taken until all ten
// tiers are claimed.
class SpecialCrystalFund : public Special {
public:
    static constexpr int kTiers = 10;

    bool purchased = false;
    std::array<Item, kTiers> reward;
    std::array<int, kTiers> rewardedAct;
    std::array<bool, kTiers> rewardsClaimed{};

    SpecialCrystalFund();

    int completedActs() const;
    bool allRewardsClaimed() const;

    bool CanBeStarted() const override;
    bool IsEnded() const override { return allRewardsClaimed(); }
    void Update(bool forceNotify) override;
    bool TierRewardAvailable(int tier) const;
    bool Claim(int tier);
    void EnableSpecial(const std::function<void(bool)>& callback);

    JSONNode GetSpecialJSON() const override; // {"purchased", "rewardsClaimed": ten booleans}
    // Missing entries read unclaimed, extra ones are ignored: the fund always has ten tiers.
    void LoadSpecialFromJSON(const JSONNode& node) override;
};

} // namespace Grimward
