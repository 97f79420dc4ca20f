#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"

#include "engine/core/Event.h"

#include <memory>

namespace Grimward {

// The profile's mods that are not fitted to a weapon. Never saved.
class ModInventory {
public:
    static constexpr int inventoryCapacity = 500;

    // False when full; nothing is added or raised then.
    bool Add(const std::shared_ptr<Mod>& mod);
    void Remove(const std::shared_ptr<Mod>& mod);
    bool Contains(ModShape shape) const;
    bool full() const { return static_cast<int>(mods.size()) >= inventoryCapacity; }
    int Count() const { return static_cast<int>(mods.size()); }
    void Sell(const std::shared_ptr<Mod>& /*mod*/) {}

    auto begin() const { return mods.begin(); }
    auto end() const { return mods.end(); }

    ModList mods;
    Event<std::shared_ptr<Mod>> OnModAdded;
    Event<std::shared_ptr<Mod>> OnModRemoved;
};

} // namespace Grimward
