#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Lootbox.h"
#include "game/foundation/Price.h"

#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"

#include <array>
#include <map>
#include <memory>

namespace Grimward {

// The crate catalogue and the reward cycle; built once by GameState.
class LootboxManager {
public:
    LootboxManager();

    // The catalogue crate; a type without one gives null.
    std::shared_ptr<const Lootbox> GetLootbox(LootboxType type) const;
    // The crate at the cycle position; the position then moves on, wrapping after 99.
    std::shared_ptr<const Lootbox> GetCycleLootbox();
    LootboxType GetNextCycleLootboxType() const { return lootboxCycle[static_cast<size_t>(cyclePosition)]; }
    void CycleLootboxRefused();
    // Crystals: the minutes left divided by 10, rounded up.
    static Price GetForceOpenCost(TimeSpan timeLeft);

    JSONNode GetObjectJSON() const; // {"lootboxCyclePosition"}
    void LoadFromJSON(const JSONNode& node);

    std::array<LootboxType, 100> lootboxCycle{};
    std::map<LootboxType, std::shared_ptr<const Lootbox>> lootboxDB;
    int cyclePosition = 0;
};

} // namespace Grimward
