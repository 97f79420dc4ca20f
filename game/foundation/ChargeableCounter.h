#pragma once
#include "game/Prelude.h"
#include "game/foundation/IUpgradeable.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/LevelCounter.h"
#include "game/foundation/Requirement.h"

#include <memory>
#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A bought counter with requirements; nothing in the game flow creates one.
class ChargeableCounter : public IUpgradeable {
public:
    ChargeableCounter(int firstLevel, int levelCap,
                      std::shared_ptr<const std::vector<ItemsCollection>> upgradeCost);

    int level() const override { return levelCounter.level(); }
    bool levelCapReached() const { return levelCounter.levelCapReached(); }
    const ItemsCollection& upgradeCost() const;
    bool upgradeAvailable() const;
    bool Upgrade();
    void AddRequirement(std::shared_ptr<Requirement> req) { requirement.push_back(std::move(req)); }

    LevelCounter levelCounter;
    RequirementList requirement;

private:
    std::shared_ptr<const std::vector<ItemsCollection>> m_upgradeCost;
};

} // namespace Grimward
