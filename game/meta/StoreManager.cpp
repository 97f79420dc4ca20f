/*
 * Builds the list of store categories, finds categories and packages in it by name, and moves
 * their state to and from JSON. The constructor sets the order: table categories, the two
 * exchanges, the daily deals, then the crates. Lookups take the first match, so an earlier entry
 * wins over a later one of the same name. The timer drives Restock, which refreshes the stores
 * before it tells the listeners. Saving joins live and held entries in one array, and loading
 * sorts them apart again by storeName.
 */
#include "game/meta/StoreManager.h"
#include "game/arsenal/LootboxManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ZVTimer.h"
#include "game/meta/DailyDealsStore.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/Package.h"
#include "game/meta/ResourcesStore.h"
#include "game/meta/Store.h"
#include "game/meta/StoreLoader.h"
#include "game/meta/WeaponBundleStore.h"

#include "engine/core/Debug.h"

namespace Grimward {

StoreManager::StoreManager(const Scheduler& scheduler, std::shared_ptr<ITimeToRewardConverter> converter) {
    m_storeList = StoreLoader::LoadStoreContent(kConfigPath);
    m_storeList.push_back(std::make_shared<ResourcesStore>(kCredits, ItemType::credits, 240, 50, converter));
    m_storeList.push_back(
        std::make_shared<ResourcesStore>(kWeaponXP, ItemType::weaponXP, 120, 25, converter));
    m_storeList.push_back(std::make_shared<DailyDealsStore>(kDailyDeals));
    bundleStore = std::make_shared<WeaponBundleStore>(scheduler);
    auto crates = std::make_shared<Store>(kLootboxStore);
    // The lootbox manager has to exist before this constructor runs. Without it the crate category
    // is still added, but stays empty, and a type it has no box for is left out.
    if (GameState::LootboxManager) {
        const std::pair<LootboxType, int> catalogue[] = {
            {LootboxType::Store1, 250}, {LootboxType::Store2, 750}, {LootboxType::Store3, 2500}};
        for (const auto& [type, crystals] : catalogue)
            if (auto box = GameState::LootboxManager->GetLootbox(type))
                crates->packages.push_back(
                    std::make_shared<LootboxPackage>(box, ItemType::crystals, crystals));
    }
    m_storeList.push_back(crates);
    // The callback holds a plain this, so the manager must stay at one address for as long as the
    // timer can fire.
    timer = std::make_shared<DailyTimer>(1, [this] { Restock(); });
}

bool StoreManager::freeSupliesAvailable() const {
    auto deals = GetCategory(kDailyDeals);
    return deals && deals->freeAvailable();
}

std::shared_ptr<Store> StoreManager::GetCategory(const std::string& name) const {
    for (const auto& store : m_storeList)
        if (store->name == name) return store;
    Debug::LogError("Cant find store category " + name);
    return nullptr;
}

std::shared_ptr<Package> StoreManager::GetPackage(const std::string& name) const {
    for (const auto& store : m_storeList)
        for (const auto& package : store->packages)
            if (package->name == name) return package;
    Debug::LogError("Cant find store package " + name);
    return nullptr;
}

void StoreManager::Restock() {
    for (const auto& store : m_storeList) store->AutoRestock();
    m_heldStores.clear(); // their counts start over as well
    // Raised last, so listeners already read the restocked stores.
    onRestock.Invoke();
}

JSONNode StoreManager::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["storeTimer"] = timer->GetObjectJSON();
    JSONNode list = JSONNode::Array();
    for (const auto& store : m_storeList) {
        JSONNode entry = store->GetObjectJSON();
        // A store with nothing to save returns a non-object and is left out of the array.
        if (entry.IsObject()) list.Add(entry);
    }
    for (const auto& held : m_heldStores) list.Add(held.Clone());
    node["stores"] = list;
    return node;
}

void StoreManager::LoadFromJSON(const JSONNode& node) {
    m_heldStores.clear();
    for (const auto& entry : node["stores"]) {
        // Unknown names are logged by the lookup and kept aside.
        // A category the table did not configure writes nothing back either.
        auto store = GetCategory(entry.value["storeName"].Value());
        if (store) store->LoadFromJSON(entry.value);
        // Tested after the load because a store that writes an object is saved by GetObjectJSON
        // itself. Holding its entry too would put the same storeName in the array twice.
        if ((!store || !store->GetObjectJSON().IsObject()) && entry.value.IsObject())
            m_heldStores.push_back(entry.value.Clone());
    }
    timer->LoadObjectFromJSON(node["storeTimer"]);
}

void StoreManager::DebugLogContent() const {
    for (const auto& store : m_storeList) {
        Debug::Log(store->name);
        Debug::Log("refresh every " + std::to_string(store->refreshFrequency) + "hour");
        for (const auto& package : store->packages) Debug::Log("    " + package->name);
    }
}

} // namespace Grimward
