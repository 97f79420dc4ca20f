#pragma once
#include "game/Prelude.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ItemsCollection.h"

#include "engine/core/TimeSpan.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

enum class LootboxType : int {
    Tutorial = 0,
    Free = 1,
    Common = 2,
    Rare = 3,
    Epic = 4,
    Legendary = 5,
    Giant = 6,
    Store1 = 7,
    Store2 = 8,
    Store3 = 9,
    Store4 = 10,
};

template <> struct EnumNames<LootboxType> {
    static constexpr EnumMember<LootboxType> members[] = {
        {LootboxType::Tutorial, "Tutorial"}, {LootboxType::Free, "Free"},
        {LootboxType::Common, "Common"},     {LootboxType::Rare, "Rare"},
        {LootboxType::Epic, "Epic"},         {LootboxType::Legendary, "Legendary"},
        {LootboxType::Giant, "Giant"},       {LootboxType::Store1, "Store1"},
        {LootboxType::Store2, "Store2"},     {LootboxType::Store3, "Store3"},
        {LootboxType::Store4, "Store4"},
    };
};

// One crate of the catalogue, shared by every slot that holds it; its arrays are indexed by act 0 to 7.
class Lootbox {
public:
    using ActTable = std::array<int, 8>;

    std::string name;
    std::string shortDescription;
    LootboxType type = LootboxType::Free;
    std::string resourceName; // icon and animated model
    TimeSpan openingDuration;
    ActTable creditsMin{};
    ActTable creditsMax{};
    ActTable cardsCount{};
    ActTable rareCount{};
    ActTable epicCount{};
    ActTable legendaryCount{};

    std::string subtitle() const;

    // Credits, crystals and stacks of weapon cards of the player's own models, by rarity.
    ItemsCollection OpenLootbox(int act) const;
    // The common cards split into at most three stacks by one uniform draw v.
    static std::vector<int> SplitCommonCards(int n, float v);
    // A stack of one owned model of the rarity; none (and a log line) when no owned weapon qualifies.
    static bool GetShard(WeaponTag rarity, int act, int amount, Item& shard);
};

// The crate catalogue and the 100-crate reward cycle, written in code.
class LootboxLoader {
public:
    static std::map<LootboxType, std::shared_ptr<const Lootbox>> LoadLootboxes();
    static std::array<LootboxType, 100> LoadLootboxCycle();
    static void AddOrReplaceLootbox(std::map<LootboxType, std::shared_ptr<const Lootbox>>& map,
                                    std::shared_ptr<const Lootbox> crate);
};

} // namespace Grimward
