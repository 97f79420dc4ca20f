/*
 * Keeps one store category: finds packages by their content, restocks them and saves their
 * purchase counts. A restock, daily or paid, refreshes the packages and forgets the held entries.
 * Saved counts are matched to packages by name, and entries without a package are carried along
 * from load to save. Categories that are not configured take no part in saving or loading.
 */
#include "game/meta/Store.h"
#include "game/app/GameState.h"
#include "game/meta/Package.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace Grimward {

Store::Store(std::string name_) : name(std::move(name_)) {}

bool Store::freeAvailable() const {
    return std::any_of(packages.begin(), packages.end(), [](const auto& p) { return p && p->free(); });
}

ItemType Store::storeCurrency() const {
    return packages.front()->price->item().itemType;
}

std::shared_ptr<Package> Store::GetPackageContaining(ItemType type) const {
    // With several matches the first in display order wins.
    for (const auto& p : packages)
        if (p->Contains(type)) return p;
    return nullptr;
}

std::vector<std::shared_ptr<Package>> Store::GetPackagesContaining(ItemType type) const {
    std::vector<std::shared_ptr<Package>> found;
    for (const auto& p : packages)
        if (p->Contains(type)) found.push_back(p);
    return found;
}

// Starts the refresh price over, whereas ManualRestock leaves it at the step it has reached.
void Store::AutoRestock() {
    RestockContent();
    if (refreshPrice) refreshPrice->Reset();
    GameState::SaveProfile();
}

bool Store::ManualRestock() {
    // Payment comes first, so a refused charge leaves the packages and their counts as they were.
    // A category without a refresh price cannot be restocked by hand.
    if (!refreshPrice || !refreshPrice->Charge()) return false;
    RestockContent();
    GameState::SaveProfile();
    return true;
}

void Store::RestockContent() {
    for (const auto& p : packages) p->Refresh();
    m_heldPackages.clear(); // their counts start over as well
}

JSONNode Store::GetObjectJSON() const {
    if (!configured) return JSONNode();
    JSONNode node = JSONNode::Object();
    node["storeName"] = name;
    JSONNode list = JSONNode::Array();
    for (const auto& p : packages) {
        JSONNode entry = JSONNode::Object();
        entry["name"] = p->name;
        entry["purchaseCount"] = p->purchasesCount;
        list.Add(entry);
    }
    // Held entries join the same list as the live ones, so the next load looks them up by name
    // again and applies them if their package is back.
    for (const auto& held : m_heldPackages) list.Add(held.Clone());
    node["packages"] = list;
    node["refreshStep"] = refreshPrice ? refreshPrice->index : 0;
    return node;
}

void Store::LoadFromJSON(const JSONNode& node) {
    if (!configured) return;
    // Without this, loading twice would hold, and later save, the same entry twice.
    m_heldPackages.clear();
    for (const auto& entry : node["packages"]) {
        const std::string packageName = entry.value["name"].Value();
        // Matching by name rather than position lets the table reorder or insert packages without
        // moving counts to the wrong one.
        const auto p = std::find_if(packages.begin(), packages.end(),
                                    [&](const auto& package) { return package->name == packageName; });
        if (p == packages.end()) {
            Debug::LogError("Store " + name + ": offer \"" + packageName +
                            "\" is not in the store table; it is kept in the save as it was");
            if (entry.value.IsObject()) m_heldPackages.push_back(entry.value.Clone());
            continue;
        }
        (*p)->purchasesCount = entry.value["purchaseCount"].AsInt();
        // Each purchase advanced the price one step.
        if ((*p)->price) (*p)->price->ForceSetPurchasesCount((*p)->purchasesCount);
    }
    if (refreshPrice) refreshPrice->ForceSetPurchasesCount(node["refreshStep"].AsInt());
}

} // namespace Grimward
