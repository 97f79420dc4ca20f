/*
 * Defines the crate catalogue, the reward cycle and the roll that turns a crate into items.
 * OpenLootbox reads the crate's tables at the player's act, splits the common cards into stacks
 * with SplitCommonCards, and has GetShard pick a weapon for each stack. The crates themselves are
 * built once in LoadLootboxes and then shared as const, so opening one changes no crate state. The
 * loaders are plain code tables whose entries must stay consistent with the LootboxType values.
 */
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/ExtMethods.h"
#include "game/foundation/Utils.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Grimward {

std::string Lootbox::subtitle() const {
    const bool premium =
        type == LootboxType::Store1 || type == LootboxType::Store2 || type == LootboxType::Store3;
    return premium ? "PREMIUM CRATE" : "WEAPON CRATE";
}

// Returns two stacks, or three when cards are left over; a stack may be 0 and the caller drops it.
// Counts of 3, 4 and 5 use v to choose between fixed splits, and other counts ignore v.
std::vector<int> Lootbox::SplitCommonCards(int n, float v) {
    int first = 0;
    int second = 0;
    switch (n) {
    case 5:
        if (v < 0.25f) {
            first = 5;
        } else if (v > 0.25f && v < 0.5f) {
            first = 4;
            second = 1;
        } else if (v > 0.5f && v < 0.75f) {
            // These add up to 4 of the 5 cards; the last one becomes the third stack through
            // `rest`, giving 3, 1 and 1.
            first = 3;
            second = 1;
        } else {
            first = 2;
            second = 2;
        }
        break;
    case 4:
        if (v < 0.33f) {
            first = 2;
            second = 1;
        } else if (v > 0.66f) {
            first = 3;
            second = 1;
        } else {
            first = 4;
        }
        break;
    case 3:
        if (v > 0.5f) {
            first = 3;
        } else {
            first = 2;
            second = 1;
        }
        break;
    default:
        // For 23 cards the shares are ceil(8.05) = 9 and ceil(11.5) = 12, and the remaining 2 form
        // the third stack. For 6 cards they are 3 and 3, with no third stack.
        first = static_cast<int>(std::ceil(static_cast<float>(n) * 0.35f));
        second = static_cast<int>(std::ceil(static_cast<float>(n) * 0.5f));
        break;
    }
    std::vector<int> stacks = {first, second};
    const int rest = n - first - second;
    if (rest > 0) stacks.push_back(rest);
    return stacks;
}

bool Lootbox::GetShard(WeaponTag rarity, int act, int amount, Item& shard) {
    std::vector<std::shared_ptr<Weapon>> candidates;
    // A weapon qualifies by carrying the rarity tag and by having an unlock act no later than the
    // given one.
    for (const auto& weapon : WeaponManager::ALL)
        if (weapon->HasTag(rarity) && weapon->unlockAct <= act) candidates.push_back(weapon);
    if (candidates.empty()) {
        Debug::Log("cant find weapon");
        return false;
    }
    // Written only on success, so `shard` keeps its former value when the function returns false.
    shard = Item(ExtMethods::TakeRandom(candidates)->shardsType, amount);
    return true;
}

ItemsCollection Lootbox::OpenLootbox(int act) const {
    static const std::vector<int> kCrystals = {0, 2, 3};
    static const std::vector<float> kCrystalWeights = {4, 4, 2};

    // Only the table index is clamped. At act 9 the tables are read at column 7, while GetShard
    // still compares unlock acts with 9.
    const size_t a = static_cast<size_t>(std::clamp(act, 0, 7));
    ItemsCollection result;
    const int credits = Random::Range(creditsMin[a], creditsMax[a] + 1);
    const int crystals = Utils::PickRandom(kCrystals, kCrystalWeights);
    // cardsCount is the total over all rarities, so the commons are what the others leave: the
    // Epic crate at act 0 has 30 - 6 - 1 - 0 = 23. The Legendary crate has no cardsCount and gives
    // 0 - 1 = -1, which splits into two stacks of 0, so only its legendary card is added.
    const int commons = cardsCount[a] - rareCount[a] - epicCount[a] - legendaryCount[a];
    const std::vector<int> stacks = SplitCommonCards(commons, Random::value());

    if (credits > 0) result.Add(ItemType::credits, credits);
    if (crystals > 0) result.Add(ItemType::crystals, crystals);
    auto addStack = [&](WeaponTag rarity, int amount) {
        Item shard;
        // The amount is tested first, so an empty stack neither draws a weapon nor logs a failed
        // search. A rarity with no candidate is left out of the result and its cards are not moved
        // to another rarity.
        if (amount > 0 && GetShard(rarity, act, amount, shard)) result.Add(shard);
    };
    // Each stack draws its weapon separately, so two common stacks may land on the same model.
    for (int stack : stacks) addStack(WeaponTag::Common, stack);
    addStack(WeaponTag::Rare, rareCount[a]);
    addStack(WeaponTag::Epic, epicCount[a]);
    addStack(WeaponTag::Legendary, legendaryCount[a]);
    return result;
}

void LootboxLoader::AddOrReplaceLootbox(std::map<LootboxType, std::shared_ptr<const Lootbox>>& map,
                                        std::shared_ptr<const Lootbox> crate) {
    // The key comes from the crate itself, so its type must be set before this call and the crate
    // must not be null. A second crate of the same type replaces the first.
    map[crate->type] = std::move(crate);
}

// Builds one crate per type; Tutorial and Store4 get none, so a lookup for them finds nothing.
// Tables that are not assigned stay at zero, which means no cards of that rarity.
std::map<LootboxType, std::shared_ptr<const Lootbox>> LootboxLoader::LoadLootboxes() {
    using A = Lootbox::ActTable;
    // Fills everything except the act tables. The duration is in minutes, so 180 is three hours,
    // and 0 makes the crate ready as soon as its unlocking starts.
    auto make = [](LootboxType type, const char* name, const char* description, const char* resource,
                   int minutes) {
        auto crate = std::make_shared<Lootbox>();
        crate->type = type;
        crate->name = name;
        crate->shortDescription = description;
        crate->resourceName = resource;
        crate->openingDuration = TimeSpan::FromMinutes(minutes);
        return crate;
    };

    std::map<LootboxType, std::shared_ptr<const Lootbox>> db;

    const A basicMin = {15, 20, 25, 30, 35, 40, 45, 50};
    const A basicMax = {21, 28, 35, 42, 49, 56, 63, 70};
    const A basicCards = {3, 4, 5, 6, 7, 8, 9, 10};
    auto free = make(LootboxType::Free, "Free Crate", "", "CrateBasic", 0);
    free->creditsMin = basicMin;
    free->creditsMax = basicMax;
    free->cardsCount = basicCards;
    AddOrReplaceLootbox(db, free);

    auto common = make(LootboxType::Common, "Common Crate", "", "CrateArmy", 180);
    common->creditsMin = basicMin;
    common->creditsMax = basicMax;
    common->cardsCount = basicCards;
    AddOrReplaceLootbox(db, common);

    auto rare = make(LootboxType::Rare, "Rare Crate", "", "CrateTactical", 480);
    rare->creditsMin = {50, 70, 85, 100, 115, 130, 145, 160};
    rare->creditsMax = {70, 98, 119, 140, 161, 182, 203, 224};
    rare->cardsCount = {10, 14, 17, 20, 23, 26, 29, 32};
    rare->rareCount = {1, 1, 2, 2, 3, 3, 4, 4};
    AddOrReplaceLootbox(db, rare);

    auto epic = make(LootboxType::Epic, "Epic Crate", "", "CrateSpecial", 720);
    epic->creditsMin = {150, 205, 255, 300, 345, 490, 435, 480};
    epic->creditsMax = {210, 287, 357, 420, 483, 546, 609, 672};
    epic->cardsCount = {30, 40, 50, 60, 70, 80, 90, 100};
    epic->rareCount = {6, 8, 10, 12, 14, 16, 18, 20};
    epic->epicCount = {1, 1, 2, 2, 3, 3, 4, 4};
    AddOrReplaceLootbox(db, epic);

    auto giant = make(LootboxType::Giant, "Giant Crate", "", "CrateElite", 720);
    giant->creditsMin = {400, 540, 680, 800, 920, 1040, 1160, 1280};
    giant->creditsMax = {560, 756, 952, 1120, 1188, 1456, 1624, 1792};
    giant->cardsCount = {80, 108, 136, 160, 184, 208, 232, 256};
    giant->rareCount = {8, 10, 13, 16, 14, 18, 20, 23};
    giant->epicCount = {1, 1, 2, 2, 3, 3, 4, 4};
    AddOrReplaceLootbox(db, giant);

    auto legendary = make(LootboxType::Legendary, "Legendary Crate", "", "CrateLegendary", 1440);
    // Only this table is set, so the crate yields one legendary stack of a single card at every
    // act, with no credits table of its own.
    legendary->legendaryCount = {1, 1, 1, 1, 1, 1, 1, 1};
    AddOrReplaceLootbox(db, legendary);

    auto store1 = make(LootboxType::Store1, "SWAT Crate", "Most popular crate.", "CrateStore1", 0);
    // Minimum and maximum are the same table, so the store crates have a fixed credit amount per
    // act instead of a range.
    store1->creditsMin = store1->creditsMax = {410, 430, 450, 470, 490, 510, 530, 550};
    store1->cardsCount = {81, 85, 89, 93, 97, 101, 105, 109};
    store1->rareCount = {13, 14, 14, 15, 16, 16, 17, 18};
    store1->epicCount = {1, 1, 1, 1, 2, 2, 2, 2};
    AddOrReplaceLootbox(db, store1);

    auto store2 = make(LootboxType::Store2, "Military Crate", "Incredible power at an incredible value.",
                       "CrateStore2", 0);
    store2->creditsMin = store2->creditsMax = {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800};
    store2->cardsCount = {162, 170, 178, 186, 194, 202, 210, 218};
    store2->rareCount = {32, 34, 36, 38, 40, 42, 44, 46};
    store2->epicCount = {5, 5, 6, 6, 6, 7, 7, 7};
    AddOrReplaceLootbox(db, store2);

    auto store3 =
        make(LootboxType::Store3, "Space Force Crate", "The most advanced crate ever.", "CrateStore3", 0);
    store3->creditsMin = store3->creditsMax = {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800};
    store3->cardsCount = {300, 310, 320, 330, 340, 350, 360, 370};
    store3->rareCount = {60, 62, 64, 66, 68, 70, 72, 74};
    store3->epicCount = {20, 20, 21, 21, 22, 22, 23, 23};
    store3->legendaryCount = {1, 1, 1, 1, 1, 1, 1, 1};
    AddOrReplaceLootbox(db, store3);

    return db;
}

std::array<LootboxType, 100> LootboxLoader::LoadLootboxCycle() {
    std::array<LootboxType, 100> cycle;
    // The array starts uninitialised, so the fill has to come first, and the lines below overwrite
    // single positions. The result is 75 Common, 22 Rare, 2 Epic and 1 Giant crate.
    cycle.fill(LootboxType::Common);
    for (int i : {2, 10, 14, 19, 21, 26, 31, 34, 39, 42, 50, 54, 59, 61, 66, 71, 74, 82, 87, 90, 94, 99})
        cycle[static_cast<size_t>(i)] = LootboxType::Rare;
    cycle[7] = LootboxType::Epic;
    cycle[79] = LootboxType::Epic;
    cycle[47] = LootboxType::Giant;
    return cycle;
}

} // namespace Grimward
