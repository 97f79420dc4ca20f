/*
 * Builds a new weapon from a catalogue row: CreateWeapon works out star and unlock prices, picks
 * the parts by slot type and hands everything to the Weapon constructor. Each part comes from a
 * small factory that gives it a save name, a price table and stat tables by level. Price tables
 * are made once and shared by pointer, while the parts are fresh for each weapon because their
 * levels change separately.
 */
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/Weapon.h"

#include <algorithm>

namespace Grimward {

namespace {

using S = WeaponStatType;

// Values for part levels 0..5; levels 6..10 repeat level 5.
std::vector<float> PartTable(std::array<float, 6> firstSix) {
    std::vector<float> table(firstSix.begin(), firstSix.end());
    // Eleven entries cover levels 0 to 10, matching kPartMaxLevel, so a higher cap needs a longer
    // table. Barrel's Impact reads 3.6 at level 5 and at level 8 alike.
    table.resize(11, firstSix[5]);
    return table;
}

// Each part kind's 15 prices; the tables never change, so every weapon's part refers to the same one.
std::shared_ptr<const std::vector<Price>> PartPrices(std::array<int, 5> credits) {
    static constexpr std::array<int, 5> kArgent = {5, 10, 15, 25, 40};
    std::vector<Price> prices;
    // The five-step cycle runs three times: k = 7 lands on step 2, which for a barrel is 15
    // argent1 and 600 credits.
    for (size_t k = 0; k < 15; ++k)
        prices.emplace_back(ItemType::argent1, kArgent[k % 5], ItemType::credits, credits[k % 5]);
    return std::make_shared<const std::vector<Price>>(std::move(prices));
}

constexpr int kPartMaxLevel = 10;

// Filled during static initialisation, so CreateWeapon must not run from another source file's
// static initialiser, where this pointer could still be null.
const std::shared_ptr<const std::vector<Price>> kBarrelPrices = PartPrices({200, 400, 600, 1200, 1600});

// The first string is the part's save key, so renaming it would cut existing saves off from their
// part level.
std::shared_ptr<WeaponPartUpgradeable> Barrel() {
    auto p = std::make_shared<WeaponPartUpgradeable>("Barrel", "Barrel & Handguard", "RifleBarrel",
                                                     kPartMaxLevel, kBarrelPrices);
    p->AddStat(S::Impact, PartTable({0, 0.8f, 1.5f, 2.1f, 2.8f, 3.6f}));
    p->AddStat(S::CritDamage, PartTable({0, 2, 4, 6, 8, 10}));
    return p;
}

const std::shared_ptr<const std::vector<Price>> kUpperReceiverPrices =
    PartPrices({190, 380, 560, 1200, 1500});

std::shared_ptr<WeaponPartUpgradeable> UpperReceiver() {
    auto p = std::make_shared<WeaponPartUpgradeable>("U. Receiver", "Upper Receiver & Sight",
                                                     "RifleUReceiver", kPartMaxLevel, kUpperReceiverPrices);
    p->AddStat(S::Impact, PartTable({0, 0.3f, 0.6f, 1, 1.5f, 2}));
    p->AddStat(S::CritChance, PartTable({0, 2, 4, 7, 10, 15}));
    p->AddStat(S::Range, PartTable({0, 1, 2, 4, 6, 10}));
    return p;
}

const std::shared_ptr<const std::vector<Price>> kBoltPrices = PartPrices({150, 300, 450, 900, 1200});

std::shared_ptr<WeaponPartUpgradeable> Bolt() {
    auto p = std::make_shared<WeaponPartUpgradeable>("Bolt", "Bolt & Bolt Carrier", "RifleBolt",
                                                     kPartMaxLevel, kBoltPrices);
    p->AddStat(S::Impact, PartTable({0, 0.2f, 0.5f, 0.8f, 1.2f, 1.6f}));
    p->AddStat(S::FireRate, PartTable({0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
    // Falls as the bolt is upgraded. At equal levels the lower receiver cancels it once the parts
    // are summed, for example -0.3 and 0.3 at level 3.
    p->AddStat(S::Preceision, PartTable({0, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f}));
    return p;
}

const std::shared_ptr<const std::vector<Price>> kLowerReceiverPrices = PartPrices({140, 200, 300, 600, 800});

std::shared_ptr<WeaponPartUpgradeable> LowerReceiver() {
    auto p = std::make_shared<WeaponPartUpgradeable>("L. Receiver", "Lower Receiver & Grip", "RifleLReceiver",
                                                     kPartMaxLevel, kLowerReceiverPrices);
    p->AddStat(S::CritChance, PartTable({0, 2, 4, 7, 10, 16}));
    p->AddStat(S::FireRate, PartTable({0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
    p->AddStat(S::Preceision, PartTable({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    return p;
}

const std::shared_ptr<const std::vector<Price>> kButtstockPrices = PartPrices({86, 290, 430, 860, 1200});

std::shared_ptr<WeaponPartUpgradeable> Buttstock() {
    auto p = std::make_shared<WeaponPartUpgradeable>("Buttstock", "Buttstock", "RifleButtstock",
                                                     kPartMaxLevel, kButtstockPrices);
    p->AddStat(S::Melee, PartTable({0, 5, 7, 9, 11, 13}));
    p->AddStat(S::Preceision, PartTable({0, 0.2f, 0.4f, 0.8f, 1.2f, 1.6f}));
    p->AddStat(S::Mobility, PartTable({0, 0.2f, 0.4f, 0.6f, 0.8f, 1}));
    return p;
}

} // namespace

bool WeaponProto::HasTag(WeaponTag tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool WeaponProto::HasTags(std::span<const WeaponTag> args) const {
    return std::all_of(args.begin(), args.end(), [this](WeaponTag t) { return HasTag(t); });
}

// Both arrays are read at the same index, so they must stay equally long. The shard totals in
// UnlockPrice are built on these figures, so change the two together.
std::vector<ItemsCollection> WeaponProto::StarPrices(ItemType shardType) {
    static constexpr std::array<int, 7> kShards = {10, 15, 25, 30, 65, 85, 100};
    static constexpr std::array<int, 7> kCredits = {0, 10000, 20000, 100000, 250000, 500000, 1000000};
    std::vector<ItemsCollection> prices;
    for (size_t i = 0; i < kShards.size(); ++i)
        prices.push_back(ItemsCollection{Item(shardType, kShards[i]), Item(ItemType::credits, kCredits[i])});
    return prices;
}

// Each shard figure is the sum of that many leading StarPrices entries: unlockStars 3 gives 10 +
// 15 + 25 = 50. The credits stay at a flat 100 whatever the stars.
ItemsCollection WeaponProto::UnlockPrice(ItemType shardType, int unlockStars) {
    static constexpr std::array<int, 8> kShards = {0, 10, 25, 50, 80, 145, 230, 330};
    // Star counts out of range read the nearest end: -1 costs 0 shards and 9 costs 330.
    const size_t index = static_cast<size_t>(std::clamp(unlockStars, 0, 7));
    return ItemsCollection{Item(ItemType::credits, 100), Item(shardType, kShards[index])};
}

std::shared_ptr<Weapon> WeaponProto::CreateWeapon() const {
    // These prices are paid in the row's own shard type, so they cannot be shared between rows as
    // the part prices are.
    const std::vector<ItemsCollection> starPrices = StarPrices(shardType);
    const ItemsCollection unlockPrice = UnlockPrice(shardType, unlockStars);

    Weapon::PartList parts;
    switch (slotType) {
    case WeaponTag::Sidearm:
        parts = {Barrel(), UpperReceiver(), Bolt()};
        break;
    case WeaponTag::Special:
        parts = {Barrel(), UpperReceiver()};
        break;
    // Every slot type other than Sidearm and Special, Primary included, gets all five parts.
    default:
        parts = {Barrel(), UpperReceiver(), Bolt(), LowerReceiver(), Buttstock()};
        break;
    }

    return std::make_shared<Weapon>(name, weaponType, slotType, rarity, damageType, range, tags, description,
                                    shardType, starPrices, levelUpgradeCost, unlockStars, unlockPrice,
                                    std::vector<float>(starsDamage.begin(), starsDamage.end()), baseStats,
                                    std::move(parts));
}

} // namespace Grimward
