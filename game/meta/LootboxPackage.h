#pragma once
#include "game/Prelude.h"
#include "game/meta/Package.h"

namespace Grimward {

class Lootbox;

// A store package selling one crate; bought through the crate popup, which charges the price and
// opens the crate, never through Purchase.
class LootboxPackage : public Package {
public:
    LootboxPackage(std::shared_ptr<const Lootbox> lootbox, ItemType priceType, int priceAmount);
    explicit LootboxPackage(std::string name) : Package(std::move(name)) {}

    std::shared_ptr<const Lootbox> lootbox;
};

} // namespace Grimward
