#pragma once
#include "game/Prelude.h"
#include "game/foundation/IUpgradeable.h"
#include "game/foundation/LevelCounter.h"
#include "game/foundation/Price.h"

#include <memory>
#include <span>
#include <vector>

namespace Grimward {

// A level counter whose steps are bought; the price of a step is the table entry at the current level.
class UpgradeCounter : public IUpgradeable {
public:
    // Shares the given table.
    UpgradeCounter(int firstLevel, int levelCap, std::shared_ptr<const std::vector<Price>> upgradeCost);
    UpgradeCounter(int firstLevel, int levelCap, std::vector<Price> upgradeCost);
    UpgradeCounter(int firstLevel, int levelCap, std::span<const ItemsCollection> upgradeCost);

    int level() const override { return levelCounter.level(); }
    int levelCap() const { return levelCounter.levelCap(); }
    bool levelCapReached() const { return levelCounter.levelCapReached(); }

    const Price& upgradeCost() const { return PriceAt(level()); }
    bool upgradeAvailable() const;
    bool Upgrade();

    Price GetUpgradePrice(int destLevel) const;
    ItemsCollection GetConsumedResources() const;
    void ForceSetLevel(int value) { levelCounter.ForceSetLevel(value); }

    const std::vector<Price>& costTable() const { return *m_upgradeCost; }

    LevelCounter levelCounter;

private:
    const Price& PriceAt(int position) const;

    std::shared_ptr<const std::vector<Price>> m_upgradeCost;
};

} // namespace Grimward
