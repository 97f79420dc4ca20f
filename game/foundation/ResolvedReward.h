#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemsCollection.h"

#include <memory>
#include <vector>

namespace Grimward {

class Lootbox;
class Mod;
class Weapon;

// What resolving rewards actually granted; the result views show it.
class ResolvedReward {
public:
    // Adds other's items, mods and weapons; takes other's crate when this one has none.
    void AddReward(const ResolvedReward& other);
    // The first granted item; there must be one.
    const Item& firstItem() const;

    ItemsCollection items;
    std::vector<std::shared_ptr<Mod>> mods;
    std::shared_ptr<const Lootbox> cycleLootbox;
    bool lootboxRefused = false;
    std::vector<std::shared_ptr<Weapon>> weapons;
};

} // namespace Grimward
