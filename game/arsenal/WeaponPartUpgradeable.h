#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponStats.h"
#include "game/foundation/UpgradeCounter.h"

#include "engine/json/JSONNode.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Grimward {

// One upgradeable part of a weapon: a level counter with its prices and a stat table per stat.
class WeaponPartUpgradeable {
public:
    WeaponPartUpgradeable(std::string name, std::string fullName, std::string spriteName, int upgradesCount,
                          std::vector<Price> prices);
    // Shares a price table that nothing changes.
    WeaponPartUpgradeable(std::string name, std::string fullName, std::string spriteName, int upgradesCount,
                          std::shared_ptr<const std::vector<Price>> prices);

    void AddStat(WeaponStatType type, std::vector<float> values) { weaponStats[type] = std::move(values); }

    int level() const { return levelCounter.level(); }
    int maxLevel() const { return levelCounter.levelCap(); }
    bool upgradeAvailable() const { return levelCounter.upgradeAvailable(); }
    const Price& upgradeCost() const { return levelCounter.upgradeCost(); }

    // Charges the price of the current level, then one level up.
    bool Upgrade() { return levelCounter.Upgrade(); }

    // The part's contribution at a level, at its own level and at the next one.
    WeaponStats GetStatsAt(int partLevel) const;
    WeaponStats GetStats() const { return GetStatsAt(level()); }
    WeaponStats GetStatsNextLevel() const;
    // Per stat, next level's value minus this level's; none at the maximum level.
    std::optional<std::map<WeaponStatType, float>> GetUpgradeValues() const;

    JSONNode GetObjectJSON() const; // {"partID", "level"}
    void LoadObjectFromJSON(const JSONNode& node);

    std::string name; // also the save key
    std::string fullName;
    std::string spriteName;
    UpgradeCounter levelCounter;
    std::map<WeaponStatType, std::vector<float>> weaponStats;
};

} // namespace Grimward
