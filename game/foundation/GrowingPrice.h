#pragma once
#include "game/Prelude.h"
#include "game/foundation/Price.h"

#include <memory>
#include <vector>

namespace Grimward {

// A row of prices indexed by how often it has been paid; the last one applies from then on.
class GrowingPrice {
public:
    int32_t index = 0;

    GrowingPrice(ItemType type, int32_t amount);
    explicit GrowingPrice(std::span<const Item> items);
    explicit GrowingPrice(std::span<const ItemsCollection> collections);
    // Shares the given row.
    explicit GrowingPrice(std::shared_ptr<std::vector<Price>> prices);

    const Price& price() const;
    const Item& item() const { return price().item(); }
    int32_t purchaseCount() const { return index; }

    bool Charge();
    void Reset() { index = 0; }
    void ForceSetPurchasesCount(int32_t count);

    const std::vector<Price>& prices() const { return *m_prices; }

private:
    std::shared_ptr<std::vector<Price>> m_prices;
};

} // namespace Grimward
