/*
 * Stocks a store with a fixed sequence of twelve packages, filling its weapon slots from a fresh
 * random draw by rarity. The constructor fills the list at once; a restock empties it and draws
 * again, while loading a save replaces it with the saved packages and draws nothing. The price and
 * amount of each slot are set here, so a new balance reaches players at their next restock, not
 * through a loaded save.
 */
#include "game/meta/DailyDealsStore.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/ExtMethods.h"
#include "game/arsenal/WeaponReward.h"
#include "game/meta/Package.h"

#include "engine/core/Random.h"

namespace Grimward {

namespace {

std::shared_ptr<Package> Deal(ItemType product, int amount, ItemType currency, int price) {
    return std::make_shared<Package>(DailyDealsStore::kGeneratedName,
                                     std::make_shared<BasicReward>(product, amount), currency, price);
}

std::shared_ptr<Package> WeaponDeal(ItemType weapon, int stars, ItemType currency, int price) {
    return std::make_shared<Package>(DailyDealsStore::kGeneratedName,
                                     std::make_shared<WeaponReward>(weapon, stars), currency, price);
}

// Tolerates a draw that came up short. With one weapon in the list, index 1 gives that same weapon
// again; with an empty list the result is ItemType::none.
ItemType At(const std::vector<ItemType>& types, size_t i) {
    return i < types.size() ? types[i] : (types.empty() ? ItemType::none : types.back());
}

} // namespace

DailyDealsStore::DailyDealsStore(std::string name_) : Store(std::move(name_)) {
    GenerateContent();
}

// Collects the shard types of the given rarity, then shuffles before cutting, so the survivors are
// a random pick rather than the first database entries. When fewer weapons match, the list is
// shorter than amount, which is why callers read it through At. amount must not be negative.
std::vector<ItemType> DailyDealsStore::GetWeaponTypes(WeaponTag rarity, int amount) {
    std::vector<ItemType> types;
    for (const auto& proto : WeaponManager::weaponDB)
        if (proto && proto->rarity == rarity) types.push_back(proto->shardType);
    types = ExtMethods::Shuffle(types);
    if (static_cast<int>(types.size()) > amount) types.resize(static_cast<size_t>(amount));
    return types;
}

// Appends without clearing, so the list has to be empty beforehand.
void DailyDealsStore::GenerateContent() {
    const int gift = Random::Range(10, 30);
    packages.push_back(
        std::make_shared<Package>(kGeneratedName, std::make_shared<BasicReward>(ItemType::crystals, gift)));
    packages.push_back(Deal(ItemType::metal, 250, ItemType::credits, 1125000));
    packages.push_back(Deal(ItemType::eliteShards, 60, ItemType::weaponScrap, 18000));
    packages.push_back(Deal(ItemType::rareShards, 60, ItemType::weaponScrap, 2400));
    const auto rareA = GetWeaponTypes(WeaponTag::Rare, 2);
    packages.push_back(WeaponDeal(At(rareA, 0), 2, ItemType::weaponScrap, 4800));
    packages.push_back(WeaponDeal(At(rareA, 1), 2, ItemType::weaponScrap, 4800));
    packages.push_back(Deal(ItemType::metal, 800, ItemType::vivadoviOrbs, 9000));
    packages.push_back(Deal(ItemType::rareShards, 60, ItemType::vivadoviOrbs, 2400));
    // A second, independent draw: a rare weapon already on sale for scrap may turn up again here
    // for orbs.
    const auto rareB = GetWeaponTypes(WeaponTag::Rare, 2);
    packages.push_back(WeaponDeal(At(rareB, 0), 2, ItemType::vivadoviOrbs, 4800));
    packages.push_back(WeaponDeal(At(rareB, 1), 2, ItemType::vivadoviOrbs, 4800));
    const auto epic = GetWeaponTypes(WeaponTag::Epic, 2);
    packages.push_back(WeaponDeal(At(epic, 0), 4, ItemType::vivadoviOrbs, 45000));
    packages.push_back(WeaponDeal(At(epic, 1), 4, ItemType::vivadoviOrbs, 45000));
}

void DailyDealsStore::RestockContent() {
    // Without this the new twelve would follow the old ones.
    packages.clear();
    GenerateContent();
}

JSONNode DailyDealsStore::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["storeName"] = name;
    JSONNode list = JSONNode::Array();
    for (const auto& p : packages) list.Add(p->GetObjectJSON());
    node["packages"] = list;
    return node;
}

// Discards what the constructor drew. Entries without a reward come back null from CreateFromJSON
// and are skipped, so the store can end up with fewer packages than were saved.
void DailyDealsStore::LoadFromJSON(const JSONNode& node) {
    packages.clear();
    for (const auto& entry : node["packages"])
        if (auto package = Package::CreateFromJSON(entry.value)) packages.push_back(std::move(package));
}

} // namespace Grimward
