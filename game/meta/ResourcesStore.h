#pragma once
#include "game/Prelude.h"
#include "game/foundation/Item.h"
#include "game/foundation/LevelCounter.h"
#include "game/foundation/Price.h"
#include "game/meta/Store.h"

#include "engine/core/Event.h"

#include <array>
#include <memory>

namespace Grimward {

class ITimeToRewardConverter;

// The crystal exchange of one resource: an offer worth some minutes of idle income, growing every
// ten exchanges of the day, with a drawn bonus, at most 50 a day.
class ResourcesStore : public Store {
public:
    static constexpr int kDailyCap = 50;
    static constexpr float kAverageBonus = 2.35f;

    ResourcesStore(std::string name, ItemType product, int minutes, int crystalsValue,
                   std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter);
    ~ResourcesStore() override;

    ItemType productType;
    int productAmount = 0;
    int minutes;
    int crystalsValue;
    LevelCounter purchaseCounter{0, kDailyCap};
    std::array<int, 4> bonuses = {1, 2, 3, 10};
    std::array<float, 4> bonusesProbabilities = {0.6f, 0.3f, 0.15f, 0.07f};
    float averageBonusMultiplier = kAverageBonus;

    int rateFactor() const { return purchaseCounter.level() / 10 + 1; }
    void UpdateExchangeRate();
    void GetExchangeRate(Item& product, Price& price) const;
    // Refused, with nothing charged, once the day's exchanges are used up.
    bool Exchange(Item& item, int& bonusMultiplier);
    int GetRemainingPurchases() const { return kDailyCap - purchaseCounter.level(); }

    void RestockContent() override;
    JSONNode GetObjectJSON() const override;
    void LoadFromJSON(const JSONNode& node) override;

private:
    std::shared_ptr<ITimeToRewardConverter> m_timeToRewardConverter;
    EventToken m_listener;
};

} // namespace Grimward
