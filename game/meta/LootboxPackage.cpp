/*
 * Wraps a crate as a store package, copying its name and short description, with a price of one
 * step and no purchase limit.
 */
#include "game/meta/LootboxPackage.h"
#include "game/arsenal/Lootbox.h"
#include "game/foundation/Item.h"

#include <array>

namespace Grimward {

// The base is initialised before lootbox, so box can still be read for its name; it is moved from
// afterwards.
LootboxPackage::LootboxPackage(std::shared_ptr<const Lootbox> box, ItemType priceType, int priceAmount)
    : Package(box ? box->name : std::string()), lootbox(std::move(box)) {
    if (lootbox) shortDescription = lootbox->shortDescription;
    purchaseLimit = 0;
    const std::array<Item, 1> step = {Item(priceType, priceAmount)};
    price = std::make_shared<GrowingPrice>(std::span<const Item>(step));
}

} // namespace Grimward
