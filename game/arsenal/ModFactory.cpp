/*
 * Rolls new weapon mods and raises them level by level for credits, using tables filled once in
 * the constructor. Generation picks stars, shape and set, then a primary stat the shape allows,
 * and takes its first value from the table row for the mod's stars. Upgrading charges first, then
 * recomputes the primary value from that same row and, at certain levels, adds or boosts a
 * secondary stat. Stars select the row in the price table and the primary table alike.
 */
#include "game/arsenal/ModFactory.h"
#include "game/foundation/Utils.h"

#include <algorithm>

namespace Grimward {

namespace {

using T = WeaponStatType;
using PSV = ModFactory::PrimaryStatValue;

// Folds a flat list of start and rate pairs into one entry per star count: v[0] and v[1] serve
// zero stars, v[10] and v[11] five.
std::array<PSV, ModFactory::kStarRows> Row(std::array<float, 12> v) {
    std::array<PSV, ModFactory::kStarRows> row{};
    for (int i = 0; i < ModFactory::kStarRows; ++i) row[static_cast<size_t>(i)] = {v[2 * i], v[2 * i + 1]};
    return row;
}

} // namespace

// The last step multiplies instead of adding the rate: with start 0.1 and rate 0.15, level 13
// gives 2.05 and level 14 gives 2.05 * 1.2 = 2.46.
float ModFactory::PrimaryStatValue::GetValue(int level) const {
    if (level <= 13) return start + rate * static_cast<float>(level);
    return (start + rate * static_cast<float>(level - 1)) * 1.2f;
}

SystemRandom& ModFactory::random() {
    static SystemRandom generator;
    return generator;
}

ModFactory::ModFactory() {
    // Each type listed here needs its row in primaryStats below, because GenerateMod looks it up
    // with at(), which throws on a missing key.
    possiblePrimaries[ModShape::Square] = {T::Damage};
    possiblePrimaries[ModShape::Diamond] = {T::ArmorPierce};
    possiblePrimaries[ModShape::Circle] = {T::FireRate, T::Melee, T::Range};
    possiblePrimaries[ModShape::Arrow] = {T::Damage, T::FireRate, T::ArmorPierce, T::Melee,
                                          T::Ammo,   T::Impact,   T::Puncture,    T::Slash};
    possiblePrimaries[ModShape::Triangle] = {T::Damage,     T::FireRate,   T::ArmorPierce,  T::Melee,
                                             T::CritChance, T::CritDamage, T::StoppingPower};
    possiblePrimaries[ModShape::Cross] = {T::Damage, T::FireRate,   T::ArmorPierce,
                                          T::Melee,  T::Preceision, T::Stability};

    modSets = {
        std::make_shared<const ModSet>(4, T::Damage, 10.0f),
        std::make_shared<const ModSet>(4, T::Ammo, 14.0f),
        std::make_shared<const ModSet>(2, T::CritChance, 8.0f),
        std::make_shared<const ModSet>(4, T::CritDamage, 15.0f),
        std::make_shared<const ModSet>(2, T::Impact, 15.0f),
        std::make_shared<const ModSet>(2, T::Puncture, 15.0f),
        std::make_shared<const ModSet>(2, T::Slash, 15.0f),
    };

    // Damage at three stars starts at 0.25 and gains 0.3 per level.
    primaryStats[T::Damage] =
        Row({0.1f, 0.15f, 0.15f, 0.2f, 0.2f, 0.25f, 0.25f, 0.3f, 0.3f, 0.34f, 0.4f, 0.4f});
    for (T type : {T::Impact, T::Puncture, T::Slash, T::Melee})
        primaryStats[type] = Row({1, 0.3f, 1.4f, 0.4f, 1.8f, 0.5f, 2.2f, 0.6f, 2.6f, 0.7f, 3, 0.85f});
    for (T type : {T::ArmorPierce, T::Preceision, T::Stability})
        primaryStats[type] = Row({1, 1, 2, 1.1f, 3, 1.2f, 4, 1.3f, 5, 1.4f, 6, 1.5f});
    primaryStats[T::Range] = Row({1, 1, 2, 1, 3, 1.33f, 4, 1.5f, 5, 2, 7, 2});
    primaryStats[T::FireRate] = Row({2, 1, 3, 2, 4, 2.25f, 6, 3, 8, 3.33f, 11, 4});
    primaryStats[T::CritChance] = Row({1, 1, 1, 1.25f, 2, 1.5f, 2, 1.75f, 3, 2, 4, 2.15f});
    primaryStats[T::CritDamage] = Row({2, 1, 3, 2, 4, 2.25f, 6, 3, 8, 3.3f, 11, 4});
    primaryStats[T::StoppingPower] = Row({1, 1, 2, 1, 2, 2, 3, 2, 3, 3, 4, 3});
    primaryStats[T::Ammo] = Row({0.5f, 0.8f, 0.6f, 0.9f, 0.7f, 1, 0.8f, 1.1f, 0.9f, 1.2f, 1, 1.3f});

    secondariesDelta[T::Damage] = {0.5f, 1};
    for (T type : {T::Impact, T::Puncture, T::Slash, T::Melee}) secondariesDelta[type] = {1.1f, 2.2f};
    secondariesDelta[T::ArmorPierce] = {0.5f, 1};
    secondariesDelta[T::Range] = {0.5f, 1};
    secondariesDelta[T::Preceision] = {0.5f, 2};
    secondariesDelta[T::Stability] = {0.5f, 2};
    secondariesDelta[T::FireRate] = {0.5f, 1};
    secondariesDelta[T::CritChance] = {1.1f, 2.2f};
    secondariesDelta[T::CritDamage] = {2, 3};
    secondariesDelta[T::StoppingPower] = {1, 2};
    secondariesDelta[T::Ammo] = {1, 2};

    // Rows are stars, columns the level being left: a two-star mod at level 0 pays 225 to reach
    // level 1.
    upgradeCost = {{
        {100, 175, 250, 400, 550, 775, 1000, 1300, 1600, 2000, 2400, 2925, 3450, 4100, 4750},
        {150, 300, 450, 700, 950, 1275, 1600, 2025, 2450, 3000, 3550, 4225, 4900, 5700, 6500},
        {225, 475, 725, 1075, 1425, 1875, 2325, 2850, 3375, 4075, 4775, 5600, 6425, 7375, 8325},
        {330, 680, 1030, 1480, 1930, 2455, 2980, 3680, 4380, 5205, 6030, 6980, 7930, 9130, 10330},
        {500, 950, 1400, 1925, 2450, 3175, 3900, 4750, 5600, 6600, 7600, 8850, 10100, 11600, 13100},
        {750, 1475, 2200, 3050, 3900, 4875, 5850, 6975, 8100, 9350, 10600, 11975, 13350, 14850, 16350},
    }};
    removeCost = {1000, 2500, 5000, 10000, 25000, 50000};

    ME = this;
}

ModFactory::~ModFactory() {
    // Another factory may have taken over ME since, and its pointer must survive this one's end.
    if (ME == this) ME = nullptr;
}

std::shared_ptr<Mod> ModFactory::GenerateMod() {
    static const std::vector<int> kStars = {0, 1, 2, 3, 4};
    static const std::vector<float> kStarWeights = {16, 8, 4, 2, 1};
    static const std::vector<ModShape> kShapes = {ModShape::Square, ModShape::Diamond,  ModShape::Circle,
                                                  ModShape::Arrow,  ModShape::Triangle, ModShape::Cross};
    static const std::vector<float> kShapeWeights = {24, 25, 22, 10, 6, 12};

    auto mod = std::make_shared<Mod>();
    mod->level = 0;
    mod->stars = Utils::PickRandom(kStars, kStarWeights);
    mod->shape = Utils::PickRandom(kShapes, kShapeWeights);
    mod->set = modSets[static_cast<size_t>(random().Next(0, static_cast<int>(modSets.size())))];
    const auto& primaries = possiblePrimaries.at(mod->shape);
    const WeaponStatType type =
        primaries[static_cast<size_t>(random().Next(0, static_cast<int>(primaries.size())))];
    mod->primaryStat = {type, primaryStats.at(type)[static_cast<size_t>(mod->stars)].start};
    return mod;
}

std::shared_ptr<Mod> ModFactory::GenerateMod(int /*minStars*/, int /*maxStars*/) {
    return GenerateMod();
}

// Clamping keeps the lookup inside the table for stars or levels out of range. A mod at the cap
// still reads the last column, which Upgrade never charges.
Price ModFactory::GetUpgradeCost(const Mod& mod) const {
    const size_t stars = static_cast<size_t>(std::clamp(mod.stars, 0, kStarRows - 1));
    const size_t level = static_cast<size_t>(std::clamp(mod.level, 0, kLevelColumns - 1));
    return Price(ItemType::credits, upgradeCost[stars][level]);
}

// Returns false with the mod unchanged at the level cap or when the charge fails. The cap is
// tested first, so a finished mod costs nothing.
bool ModFactory::Upgrade(Mod& mod) {
    if (mod.level >= modLevelCap) return false;
    if (!GetUpgradeCost(mod).Charge()) return false;

    mod.level += 1;
    const size_t stars = static_cast<size_t>(std::clamp(mod.stars, 0, kStarRows - 1));
    auto table = primaryStats.find(mod.primaryStat.type);
    if (table != primaryStats.end()) mod.primaryStat.value = table->second[stars].GetValue(mod.level);

    // Levels 3, 6, 9 and 12 are the milestones. A mod from GenerateMod starts without secondaries,
    // so these four fill its list; the boost is for a mod that already held four.
    if (mod.level % 3 == 0 && mod.level <= 12) {
        if (mod.secondaryStats.size() < 4) {
            mod.secondaryStats.push_back(GenerateSecondary(mod));
        } else {
            ModStat& boosted = mod.secondaryStats[static_cast<size_t>(random().Next(0, 4))];
            boosted.value += GetSecondaryDelta(boosted.type);
        }
    }
    return true;
}

// Draws among the types not yet held as a secondary; the primary's type stays eligible. With 14
// types in secondariesDelta and at most three taken when Upgrade calls, a candidate is left.
ModStat ModFactory::GenerateSecondary(const Mod& mod) {
    std::vector<WeaponStatType> candidates;
    for (const auto& [type, range] : secondariesDelta) {
        const bool taken = std::any_of(mod.secondaryStats.begin(), mod.secondaryStats.end(),
                                       [type](const ModStat& s) { return s.type == type; });
        if (!taken) candidates.push_back(type);
    }
    const WeaponStatType type =
        candidates[static_cast<size_t>(random().Next(0, static_cast<int>(candidates.size())))];
    return {type, GetSecondaryDelta(type)};
}

// A draw of 0.5 on the Damage range of 0.5 to 1 gives 0.75. A type without a range makes at()
// throw.
float ModFactory::GetSecondaryDelta(WeaponStatType type) {
    const auto& [min, max] = secondariesDelta.at(type);
    return static_cast<float>(min + (max - min) * random().NextDouble());
}

} // namespace Grimward
