/*
 * Holds the crate catalogue and walks the reward cycle. Both are rebuilt from code at
 * construction, so the save data carries only the cycle position.
 */
#include "game/arsenal/LootboxManager.h"

#include "engine/core/Debug.h"

#include <cmath>

namespace Grimward {

LootboxManager::LootboxManager()
    : lootboxCycle(LootboxLoader::LoadLootboxCycle()), lootboxDB(LootboxLoader::LoadLootboxes()) {}

std::shared_ptr<const Lootbox> LootboxManager::GetLootbox(LootboxType type) const {
    auto it = lootboxDB.find(type);
    return it == lootboxDB.end() ? nullptr : it->second;
}

std::shared_ptr<const Lootbox> LootboxManager::GetCycleLootbox() {
    auto crate = GetLootbox(lootboxCycle[static_cast<size_t>(cyclePosition)]);
    cyclePosition = (cyclePosition + 1) % static_cast<int>(lootboxCycle.size());
    return crate;
}

// Steps back by one to undo a GetCycleLootbox, so the refused crate is offered again; from
// position 0 it returns to 99.
void LootboxManager::CycleLootboxRefused() {
    cyclePosition = cyclePosition == 0 ? static_cast<int>(lootboxCycle.size()) - 1 : cyclePosition - 1;
}

Price LootboxManager::GetForceOpenCost(TimeSpan timeLeft) {
    const float minutes = static_cast<float>(timeLeft.TotalMinutes());
    // 180 minutes cost 18 crystals, 181 cost 19, and no time left costs 0.
    return Price(ItemType::crystals, static_cast<int>(std::ceil(minutes / 10.0f)));
}

JSONNode LootboxManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["lootboxCyclePosition"] = cyclePosition;
    return node;
}

void LootboxManager::LoadFromJSON(const JSONNode& node) {
    const int position = node["lootboxCyclePosition"].AsInt();
    // A position outside the cycle would index past it.
    const int size = static_cast<int>(lootboxCycle.size());
    // In C++ the remainder keeps the sign of the dividend, hence the added size: -1 becomes 99,
    // and 250 becomes 50.
    cyclePosition = ((position % size) + size) % size;
}

} // namespace Grimward
