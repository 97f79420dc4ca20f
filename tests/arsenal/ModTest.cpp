/*
 * Covers a weapon mod from generation through upgrades to the bonuses it gives, and the inventory
 * that holds it. ModFactory draws shape, set, stars and primary stat from its tables, and Upgrade
 * then charges credits, raises the primary stat and adds secondary ones. ModUtils sums the stats
 * of a list of mods together with the bonuses of complete sets. The random source is shared by the
 * factory, so tests that depend on draws seed it first.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ModUtils.h"

#include <set>

namespace Grimward::Testing {

class ModTest : public ArsenalTest {
protected:
    ModFactory& factory() { return *GameState::Mods; }
    // Builds a mod directly, without random draws, so a test controls each value it depends on.
    // setIndex must be a valid index into the factory's modSets.
    std::shared_ptr<Mod> MakeMod(ModShape shape, int setIndex, WeaponStatType type, float value) {
        auto mod = std::make_shared<Mod>();
        mod->shape = shape;
        mod->set = factory().modSets[static_cast<size_t>(setIndex)];
        mod->primaryStat = {type, value};
        return mod;
    }
};

TEST(ModValues, PrimaryValueRule) {
    ModFactory::PrimaryStatValue damage{0.1f, 0.15f};
    EXPECT_FLOAT_EQ(damage.GetValue(0), 0.1f);
    EXPECT_FLOAT_EQ(damage.GetValue(1), 0.25f);
    // Each level adds the step to the start value: 0.1 + 13 * 0.15 = 2.05. Level 14 instead
    // multiplies that result by 1.2, giving 2.46.
    EXPECT_NEAR(damage.GetValue(13), 2.05f, 1e-5);
    EXPECT_NEAR(damage.GetValue(14), 2.46f, 1e-5);
}

TEST_F(ModTest, GeneratedModsFollowTheTables) {
    // A fixed seed repeats the same draws on every run, and 500 of them are enough for all five
    // star values to turn up.
    ModFactory::random() = SystemRandom(7);
    std::set<int> stars;
    for (int i = 0; i < 500; ++i) {
        auto mod = factory().GenerateMod(5, 5);
        EXPECT_EQ(mod->level, 0);
        EXPECT_TRUE(mod->secondaryStats.empty());
        EXPECT_GE(mod->stars, 0);
        EXPECT_LE(mod->stars, 4);
        stars.insert(mod->stars);
        const auto& primaries = factory().possiblePrimaries.at(mod->shape);
        EXPECT_NE(std::find(primaries.begin(), primaries.end(), mod->primaryStat.type), primaries.end());
        // A new mod is at level 0, so its primary value is the start value listed for its stat and
        // stars.
        EXPECT_FLOAT_EQ(
            mod->primaryStat.value,
            factory().primaryStats.at(mod->primaryStat.type)[static_cast<size_t>(mod->stars)].start);
        EXPECT_NE(std::find(factory().modSets.begin(), factory().modSets.end(), mod->set),
                  factory().modSets.end());
    }
    EXPECT_EQ(stars.size(), 5u);
}

TEST_F(ModTest, UpgradeChargesGainsSecondariesAndStopsAtTheCap) {
    ModFactory::random() = SystemRandom(11);
    auto mod = MakeMod(ModShape::Square, 0, WeaponStatType::Damage, 0.1f);
    EXPECT_FALSE(factory().Upgrade(*mod)); // no credits
    EXPECT_EQ(mod->level, 0);

    Give(ItemType::credits, 1000000);
    int charged = 0;
    for (int level = 0; level < 14; ++level) {
        // The cost depends on the current level, so it is read before the upgrade changes it.
        charged += factory().GetUpgradeCost(*mod).AmountOf(ItemType::credits);
        ASSERT_TRUE(factory().Upgrade(*mod));
        // A secondary stat arrives at every third level up to four: none at level 2, one at 3,
        // four at 12 and still four at 14.
        const size_t expected = static_cast<size_t>(std::min(mod->level / 3, 4));
        EXPECT_EQ(mod->secondaryStats.size(), expected) << mod->level;
    }
    EXPECT_EQ(mod->level, 14);
    EXPECT_NEAR(mod->primaryStat.value, 2.46f, 1e-5);
    // The fourteen prices add up to 21025, far below the credits given, so a later refusal cannot
    // come from a lack of funds.
    EXPECT_EQ(charged,
              100 + 175 + 250 + 400 + 550 + 775 + 1000 + 1300 + 1600 + 2000 + 2400 + 2925 + 3450 + 4100);
    std::set<WeaponStatType> types;
    for (const auto& s : mod->secondaryStats) {
        types.insert(s.type);
        const auto [min, max] = factory().secondariesDelta.at(s.type);
        EXPECT_GE(s.value, min);
        EXPECT_LE(s.value, max);
    }
    // Four distinct types among four secondaries means no stat was drawn twice.
    EXPECT_EQ(types.size(), 4u);

    const int before = inventory().AmountOf(ItemType::credits);
    // Level 14 is the cap: the upgrade is refused and nothing is charged.
    EXPECT_FALSE(factory().Upgrade(*mod));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), before);
}

TEST_F(ModTest, SetBonuses) {
    using T = WeaponStatType;
    auto damageSet = [&] { return MakeMod(ModShape::Square, 0, T::Damage, 1); };
    auto impactSet = [&] { return MakeMod(ModShape::Circle, 4, T::Range, 1); };
    struct Case {
        int damageMods, impactMods;
        size_t damageBonuses, impactBonuses;
    };
    // The damage set needs four mods for a bonus and the impact set two. Four impact mods
    // therefore count as two complete sets and give two bonuses.
    const Case cases[] = {{3, 0, 0, 0}, {4, 0, 1, 0}, {4, 2, 1, 1}, {0, 4, 0, 2}, {0, 1, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        ModList mods;
        for (int i = 0; i < c.damageMods; ++i) mods.push_back(damageSet());
        for (int i = 0; i < c.impactMods; ++i) mods.push_back(impactSet());
        const auto sets = ModUtils::GetSets(mods);
        const auto count = [&](T type) {
            return static_cast<size_t>(
                std::count_if(sets.begin(), sets.end(), [&](auto& s) { return s->type == type; }));
        };
        EXPECT_EQ(count(T::Damage), c.damageBonuses) << c.damageMods << "/" << c.impactMods;
        EXPECT_EQ(count(T::Impact), c.impactBonuses) << c.damageMods << "/" << c.impactMods;
    }

    ModList two = {impactSet(), impactSet()};
    two[0]->secondaryStats.push_back({T::Range, 2});
    const auto sum = ModUtils::GetStatModificators(two);
    // The two primaries give 1 each and the secondary 2, so Range is 4. The pair also completes
    // one impact set, which alone supplies the 15 below.
    EXPECT_FLOAT_EQ(sum[T::Range], 1 + 2 + 1);
    EXPECT_FLOAT_EQ(sum[T::Impact], 15);
    // A stat that no mod or set touches reads as zero.
    EXPECT_FLOAT_EQ(sum[T::Mobility], 0);
}

TEST_F(ModTest, InventoryCapacityAndCallbacks) {
    ModInventory inv;
    int added = 0, removed = 0;
    inv.OnModAdded.Add([&](std::shared_ptr<Mod>) { ++added; });
    inv.OnModRemoved.Add([&](std::shared_ptr<Mod>) { ++removed; });
    EXPECT_FALSE(inv.Contains(ModShape::Cross));
    for (int i = 0; i < ModInventory::inventoryCapacity; ++i)
        ASSERT_TRUE(inv.Add(MakeMod(ModShape::Cross, 0, WeaponStatType::Damage, 1)));
    EXPECT_TRUE(inv.Contains(ModShape::Cross));
    // A full inventory refuses the mod, and the added callback must not run for it.
    EXPECT_FALSE(inv.Add(MakeMod(ModShape::Square, 0, WeaponStatType::Damage, 1)));
    EXPECT_EQ(added, ModInventory::inventoryCapacity);

    auto stranger = MakeMod(ModShape::Square, 0, WeaponStatType::Damage, 1);
    // Removing a mod that is not held only logs; the removed callback stays silent.
    inv.Remove(stranger);
    EXPECT_TRUE(log().Contains("trying to remove non existing mod"));
    EXPECT_EQ(removed, 0);
    inv.Remove(inv.mods.front());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(inv.Count(), ModInventory::inventoryCapacity - 1);
}

} // namespace Grimward::Testing
