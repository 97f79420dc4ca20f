/*
 * Turns a part's level into stat figures: each stat has a table indexed by level, and the level
 * counter says which entry is current. The current and next-level queries share the lookup in
 * GetStatsAt, while GetUpgradeValues subtracts neighbouring entries itself. Saves hold just the
 * part name and level, so prices and tables must come from construction and AddStat.
 */
#include "game/arsenal/WeaponPartUpgradeable.h"

#include <algorithm>

namespace Grimward {

WeaponPartUpgradeable::WeaponPartUpgradeable(std::string name, std::string fullName, std::string spriteName,
                                             int upgradesCount, std::vector<Price> prices)
    : name(std::move(name)), fullName(std::move(fullName)), spriteName(std::move(spriteName)),
      levelCounter(0, upgradesCount, std::move(prices)) {}

WeaponPartUpgradeable::WeaponPartUpgradeable(std::string name, std::string fullName, std::string spriteName,
                                             int upgradesCount,
                                             std::shared_ptr<const std::vector<Price>> prices)
    : name(std::move(name)), fullName(std::move(fullName)), spriteName(std::move(spriteName)),
      levelCounter(0, upgradesCount, std::move(prices)) {}

WeaponStats WeaponPartUpgradeable::GetStatsAt(int partLevel) const {
    WeaponStats stats;
    for (const auto& [type, table] : weaponStats) {
        // An empty table would give clamp an upper bound of -1, below its lower bound, which is
        // undefined.
        if (table.empty()) continue;
        // Clamped so that a level beyond the table (a hand-edited save) reads its last value.
        const size_t index =
            static_cast<size_t>(std::clamp(partLevel, 0, static_cast<int>(table.size()) - 1));
        stats.Set(type, table[index]);
    }
    return stats;
}

WeaponStats WeaponPartUpgradeable::GetStatsNextLevel() const {
    // At the cap this returns the current figures again.
    return GetStatsAt(levelCounter.levelCapReached() ? level() : level() + 1);
}

std::optional<std::map<WeaponStatType, float>> WeaponPartUpgradeable::GetUpgradeValues() const {
    if (levelCounter.levelCapReached()) return std::nullopt;
    std::map<WeaponStatType, float> values;
    for (const auto& [type, table] : weaponStats) {
        const size_t l = static_cast<size_t>(std::max(level(), 0));
        // A stat whose table ends at this level is left out, not reported as zero. A table {0, 2,
        // 4} at level 1 yields 4 - 2 = 2.
        if (l + 1 < table.size()) values[type] = table[l + 1] - table[l];
    }
    return values;
}

JSONNode WeaponPartUpgradeable::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["partID"] = name;
    node["level"] = level();
    return node;
}

// The partID is not checked here, so the caller must pass the node that belongs to this part.
void WeaponPartUpgradeable::LoadObjectFromJSON(const JSONNode& node) {
    // Clamped to the part's own range: a part level outside its table has no figures.
    levelCounter.ForceSetLevel(std::clamp(node["level"].AsInt(), 0, maxLevel()));
}

} // namespace Grimward
