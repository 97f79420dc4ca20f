#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class ITimeToRewardConverter;
class Package;
class Scheduler;
class Store;
class WeaponBundleStore;
class ZVTimer;

// Every store category: the configured ones, the two crystal exchanges, the daily supplies and the
// crate store; restocks them all at each UTC midnight. Reached as GameState::Store.
class StoreManager {
public:
    static constexpr const char* kConfigPath = "Configs/store";
    static constexpr const char* kCredits = "credits";
    static constexpr const char* kWeaponXP = "weaponXP";
    static constexpr const char* kDailyDeals = "DailyDeals";
    static constexpr const char* kLootboxStore = "LootboxStore";

    StoreManager(const Scheduler& scheduler, std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter);

    std::shared_ptr<ZVTimer> timer;
    Event<> onRestock;
    // The weapon bundle offers; not a category.
    std::shared_ptr<WeaponBundleStore> bundleStore;

    bool freeSupliesAvailable() const;
    std::shared_ptr<Store> GetCategory(const std::string& name) const;
    std::shared_ptr<Package> GetPackage(const std::string& name) const;
    const std::vector<std::shared_ptr<Store>>& stores() const { return m_storeList; }

    void Restock();
    JSONNode GetObjectJSON() const;
    void LoadFromJSON(const JSONNode& node);
    void DebugLogContent() const;

private:
    std::vector<std::shared_ptr<Store>> m_storeList;
    // Saved categories the store table did not describe (a table that failed to load): written back
    // unchanged, so their purchase counts survive until the table is sound again or the restock
    // clears them.
    std::vector<JSONNode> m_heldStores;
};

} // namespace Grimward
