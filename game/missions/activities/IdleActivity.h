#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"
#include "game/foundation/ItemsCollection.h"
#include "game/missions/activities/ITimeToRewardConverter.h"

#include <memory>

namespace Grimward {

class IGameProgress;

// Idle income: credits, weapon XP and metal accrue from the last claim, for at most 12 hours.
// Plain object owned by the activity hub; reached as GameState::Activities->idle.
class IdleActivity : public ITimeToRewardConverter {
public:
    static constexpr int maxIdleRewardTimeMinutes = 720;

    explicit IdleActivity(std::shared_ptr<IGameProgress> gameProgress);

    Item GetCreditsReward(float minutes) const override;
    Item GetWeaponXPReward(float minutes) const override;
    Item GetMetalReward(float minutes) const override;
    Item GetReward(ItemType type, float minutes) const override;
    int GetRewardAmount(ItemType type, float minutes) const override;

    float creditsRate() const;
    float weaponXPRate() const;
    float metalRate() const;

    TimeSpan timeSinceLastClaim() const;
    float minutesSinceLastClaim() const; // clamped to 0..720
    bool timeLimitReached() const;
    float progress() const;

    ItemsCollection GetIdleReward() const;
    void Collect();

    JSONNode GetObjectJSON() const; // {"lastClaimTime": UTC ticks}
    void LoadObjectFromJSON(const JSONNode& node);

private:
    int gameProgress() const;

    DateTime m_lastClaimTime;
    std::shared_ptr<IGameProgress> m_gameProgress;
};

} // namespace Grimward
