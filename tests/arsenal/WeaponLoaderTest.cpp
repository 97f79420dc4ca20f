/*
 * Feeds short CSV texts to the loader of weapon rows and the loader of level prices, and checks
 * what good, bad and missing cells turn into. The bad cells tried here do not cost the row: it is
 * kept with a fallback value, and unknown names and missing cells are logged. The price list is
 * parsed apart from the weapons and handed to ParseWeapons, which ties it to the rows.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include <climits>

namespace Grimward::Testing {

class WeaponLoaderTest : public ArsenalTest {};

TEST_F(WeaponLoaderTest, LevelPricesWithAndWithoutMetal) {
    const auto prices = WeaponLoader::ParseWeaponUpgradePrice(
        CSVReader::ReadText("Credits,WeaponXP,Metal\n100,20,\n300,40,7\n"));
    ASSERT_EQ(prices.size(), 2u);
    // The empty metal cell leaves metal out of the price instead of adding it with an amount of 0.
    EXPECT_EQ(prices[0].items, (std::vector<Item>{{ItemType::credits, 100}, {ItemType::weaponXP, 20}}));
    EXPECT_EQ(prices[1].items,
              (std::vector<Item>{{ItemType::credits, 300}, {ItemType::weaponXP, 40}, {ItemType::metal, 7}}));
}

TEST_F(WeaponLoaderTest, BadCellsFallBackAndAreLogged) {
    // One entry is enough, since the test only checks that a row refers to this very list.
    auto prices = std::make_shared<const std::vector<Price>>(std::vector<Price>{Price(ItemType::credits, 1)});
    const auto rows = WeaponLoader::ParseWeapons(
        CSVReader::ReadText(
            "ShardsType,Name,Description,WeaponType,SlotType,Rarity,DamageType,Range,damage,melee,"
            "minrange,range,preceision,fireRate,critChance,critDamage,ammo,projectilesCount,mobility\n"
            "w_smg01,Odd,d,SMG,Primary,Mythic,Slash,Short_Range,3,1,0,10,1,\"2.5\",0,100,30,1,5\n"
            "w_smg02,Short,d,SMG,Primary,Rare\n"),
        prices);
    ASSERT_EQ(rows.size(), 2u);
    // An unknown rarity becomes Sidearm, which is no rarity, and the same value is found in the
    // weapon's tags at index 2.
    EXPECT_EQ(rows[0]->rarity, WeaponTag::Sidearm);
    EXPECT_TRUE(log().Contains("Mythic is not a member of the enumeration. This Error is CRITICAL."));
    // The quotes around the cell do not stop it from being read as a number.
    EXPECT_FLOAT_EQ(rows[0]->baseStats.fireRate, 2.5f);
    EXPECT_EQ(rows[0]->baseStats.ammo, 30);
    EXPECT_EQ(rows[0]->tags[2], WeaponTag::Sidearm);
    // A short row keeps its leading cells and reads the rest as zero, with one line per missing cell.
    EXPECT_EQ(rows[1]->rarity, WeaponTag::Rare);
    EXPECT_FLOAT_EQ(rows[1]->baseStats.impact, 0);
    EXPECT_TRUE(log().Contains("has no \"damage\" cell"));
    EXPECT_EQ(rows[1]->levelUpgradeCost, prices);

    // An empty table still gives one price, so the list is never empty for whoever looks up the
    // first level.
    EXPECT_EQ(WeaponLoader::ParseWeaponUpgradePrice({}).size(), 1u);
    EXPECT_TRUE(log().Contains("Configs/weaponLevels has no rows"));
}

// An integer cell holding a fraction or a number beyond int (typed as a float) is cut toward zero and
// held within int, never cast out of range.
TEST_F(WeaponLoaderTest, IntegerCellsBeyondIntSaturate) {
    struct Case {
        const char* cell;
        int value;
    };
    // 3000000000 is above the largest int, 2147483647, and ends there. -2.7 becomes -2 and not -3,
    // as the fraction is dropped and not rounded down.
    const Case cases[] = {
        {"2.7", 2}, {"3000000000", INT_MAX}, {"1e30", INT_MAX}, {"-1e30", INT_MIN}, {"-2.7", -2},
    };
    auto prices = std::make_shared<const std::vector<Price>>(std::vector<Price>{Price(ItemType::credits, 1)});
    for (const auto& c : cases) {
        const auto levels = WeaponLoader::ParseWeaponUpgradePrice(
            CSVReader::ReadText(std::string("Credits,WeaponXP,Metal\n") + c.cell + ",1,\n"));
        ASSERT_EQ(levels.size(), 1u) << c.cell;
        EXPECT_EQ(levels[0].items[0].amount, c.value) << c.cell;
        // The same cell now goes into the projectilesCount column, so both loaders are held to the
        // same limits.
        const auto rows = WeaponLoader::ParseWeapons(
            CSVReader::ReadText(
                "ShardsType,Name,Description,WeaponType,SlotType,Rarity,DamageType,Range,damage,melee,"
                "minrange,range,preceision,fireRate,critChance,critDamage,ammo,projectilesCount,mobility\n"
                "w_smg01,Odd,d,SMG,Primary,Rare,Slash,Short_Range,3,1,0,10,1,2,0,100,30," +
                std::string(c.cell) + ",5\n"),
            prices);
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(rows[0]->baseStats.projectilesCount, c.value) << c.cell;
    }
}

} // namespace Grimward::Testing
