#pragma once
#include "game/Prelude.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/ItemType.h"

#include "engine/json/JSONNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class Package;

// A store category: its packages in display order and an optional price of a manual restock.
class Store {
public:
    explicit Store(std::string name);
    virtual ~Store() = default;

    std::string name;
    std::vector<std::shared_ptr<Package>> packages;
    int refreshFrequency = 0; // for the debug listing only: every category restocks daily
    std::shared_ptr<GrowingPrice> refreshPrice;
    // Read from the store table: its purchase counts and price steps are kept in the save, so
    // limits hold until the restock.
    bool configured = false;

    auto begin() const { return packages.begin(); }
    auto end() const { return packages.end(); }
    const std::shared_ptr<Package>& operator[](size_t index) const { return packages[index]; }

    bool refreshable() const { return refreshPrice != nullptr; }
    bool freeAvailable() const;
    // The current price step's type of the first package, which must be priced.
    ItemType storeCurrency() const;
    std::shared_ptr<Package> GetPackageContaining(ItemType type) const;
    std::vector<std::shared_ptr<Package>> GetPackagesContaining(ItemType type) const;

    void AutoRestock();
    bool ManualRestock();
    virtual void RestockContent();
    virtual JSONNode GetObjectJSON() const;
    virtual void LoadFromJSON(const JSONNode& node);

private:
    // Saved offers the store table no longer describes (a table cut short): written back unchanged,
    // so their purchase counts survive until the table is sound again or the restock clears them.
    std::vector<JSONNode> m_heldPackages;
};

} // namespace Grimward
