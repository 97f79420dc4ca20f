#pragma once
#include "game/Prelude.h"
#include "game/foundation/Price.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <vector>

namespace Grimward {

class Weapon;
class ZVTimer;

// The weapon crates: five fixed prices, a free crate per 6-hour window on the shipments screen and
// one per 12-hour window in the store. Reached as GameState::Shipments.
class ShipmentsManager {
public:
    static constexpr const char* kAnalyticsName = "armyCrate";
    static constexpr int kTenCount = 10;

    ShipmentsManager();

    std::shared_ptr<ZVTimer> freeChestTimer;
    std::shared_ptr<ZVTimer> freeShopChestTimer;

    const Price onePrice{ItemType::crystals, 300};
    const Price tenPrice{ItemType::crystals, 2700};
    const Price armyPrice{ItemType::armyShards, 1};
    const Price rarePrice{ItemType::rareShards, 60};
    const Price epicPrice{ItemType::eliteShards, 60};

    bool armyAvailable() const { return armyPrice.chargeAvailable(); }
    bool rareAvailable() const { return rarePrice.chargeAvailable(); }
    bool epicAvailable() const { return epicPrice.chargeAvailable(); }
    bool freeAvailable() const;
    bool freeShopChestAvailable() const;
    // Nothing on the shipments screen is sold for real money.
    bool premiumTenAvailable() const { return false; }
    // Crystal crates and the store's free crate do not count.
    bool shipmentAvailable() const;

    // Each grant returns what was received, or none when unpaid; each asks for a save.
    std::shared_ptr<Weapon> AddOne();
    std::vector<std::shared_ptr<Weapon>> AddTen();
    std::shared_ptr<Weapon> BuyRare();
    std::shared_ptr<Weapon> BuyEpic();
    std::shared_ptr<Weapon> AddOneArmy();
    std::shared_ptr<Weapon> AddRandom();
    // No availability test: the callers offer them only while available.
    std::shared_ptr<Weapon> GetFree();
    std::shared_ptr<Weapon> GetFreeShopChest();

    void ResetFreeChest() { m_freeChestClaimed = false; }
    void ResetFreeShopChest() { m_freeShopChestClaimed = false; }

    bool freeChestClaimed() const { return m_freeChestClaimed; }
    bool freeShopChestClaimed() const { return m_freeShopChestClaimed; }

    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);

private:
    bool m_freeChestClaimed = false;
    bool m_freeShopChestClaimed = false;
};

} // namespace Grimward
