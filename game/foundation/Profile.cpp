/*
 * Assembles the player's state and moves it to and from JSON. The constructor makes the parts and
 * builds the level counter from the level table, so the counter exists before loading or any level
 * query touches it. An empty table leaves the counter without prices, which is why the experience
 * and upgrade methods test costTable() first. Campaign progress is not part of the JSON written
 * here.
 */
#include "game/foundation/Profile.h"
#include "game/foundation/CSVReader.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Utils.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

Profile::Profile() {
    rank = std::make_shared<Rank>();
    inventory = std::make_shared<ItemManager>();
    MakeArsenalParts();
    m_level = std::make_unique<UpgradeCounter>(kFirstLevel, kLevelCap, ReadLevelPrices());
    m_baseEnergy = kBaseEnergy;
}

std::vector<Price> Profile::ReadLevelPrices() {
    std::vector<int> costs;
    for (const CSVRow& row : CSVReader::Read(kLevelTable)) {
        auto cell = row.find("XpDiff");
        // A row without an integer in this column is skipped, not stored as zero, so the prices
        // after it move up one step.
        if (cell != row.end() && cell->second.IsInt()) costs.push_back(cell->second.AsInt());
    }
    if (costs.empty()) Debug::LogError(std::string(kLevelTable) + " has no XpDiff rows");
    std::vector<Price> prices;
    // Each cost becomes a price with a single xp entry, the type that nextLevelXP() asks for.
    for (const Item& item : Utils::CreateItemArray(ItemType::xp, costs)) prices.emplace_back(item);
    return prices;
}

void Profile::SetProgress(int progress) {
    m_progress = progress;
    EventManager::TriggerEventGameProgressUpdated(progress);
}

int Profile::nextLevelXP() const {
    // A level table that failed to load must not take the hub down with it.
    return m_level->costTable().empty() ? 0 : m_level->upgradeCost().AmountOf(ItemType::xp);
}

void Profile::PlayerLevelUpgrade() {
    if (m_level->costTable().empty() || !m_level->upgradeAvailable()) return;
    m_level->Upgrade();
}

JSONNode Profile::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rank"] = rank->GetObjectJSON();
    node["inventory"] = inventory->GetObjectJSON();
    node["level"] = level();
    WriteArsenalParts(node);
    return node;
}

void Profile::LoadFromJSON(const JSONNode& node) {
    // A level below the first one has no price and no meaning.
    m_level->ForceSetLevel(std::max(node["level"].AsInt(), kFirstLevel));
    inventory->LoadFromJSON(node["inventory"]);
    rank->LoadFromJSON(node["rank"]);
    ReadArsenalParts(node);
}

} // namespace Grimward
