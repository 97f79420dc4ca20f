#include "tests/arsenal/ArsenalTestEnv.h"

namespace Grimward::Testing {

class WeaponLoaderTest : public ArsenalTest {};

TEST_F(WeaponLoaderTest, LevelPricesWithAndWithoutMetal) {
    const auto prices = WeaponLoader::ParseWeaponUpgradePrice(
        CSVReader::ReadText("Credits,WeaponXP,Metal\n100,20,\n300,40,7\n"));
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[0].items, (std::vector<Item>{{ItemType::credits, 100}, {ItemType::weaponXP, 20}}));
    EXPECT_EQ(prices[1].items,
              (std::vector<Item>{{ItemType::credits, 300}, {ItemType::weaponXP, 40}, {ItemType::metal, 7}}));
}

TEST_F(WeaponLoaderTest, BadCellsFallBackAndAreLogged) {
    auto prices = std::make_shared<const std::vector<Price>>(std::vector<Price>{Price(ItemType::credits, 1)});
    const auto rows = WeaponLoader::ParseWeapons(
        CSVReader::ReadText(
            "ShardsType,Name,Description,WeaponType,SlotType,Rarity,DamageType,Range,damage,melee,"
            "minrange,range,preceision,fireRate,critChance,critDamage,ammo,projectilesCount,mobility\n"
            "w_smg01,Odd,d,SMG,Primary,Mythic,Slash,Short_Range,3,1,0,10,1,\"2.5\",0,100,30,1,5\n"
            "w_smg02,Short,d,SMG,Primary,Rare\n"),
        prices);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->rarity, WeaponTag::Sidearm);
    EXPECT_TRUE(log().Contains("Mythic is not a member of the enumeration. This Error is CRITICAL."));
    EXPECT_FLOAT_EQ(rows[0]->baseStats.fireRate, 2.5f);
    EXPECT_EQ(rows[0]->baseStats.ammo, 30);
    EXPECT_EQ(rows[0]->tags[2], WeaponTag::Sidearm);
    // A short row keeps its leading cells and reads the rest as zero, with one line per missing cell.
    EXPECT_EQ(rows[1]->rarity, WeaponTag::Rare);
    EXPECT_FLOAT_EQ(rows[1]->baseStats.impact, 0);
    EXPECT_TRUE(log().Contains("has no \"damage\" cell"));
    EXPECT_EQ(rows[1]->levelUpgradeCost, prices);

    EXPECT_EQ(WeaponLoader::ParseWeaponUpgradePrice({}).size(), 1u);
    EXPECT_TRUE(log().Contains("Configs/weaponLevels has no rows"));
}

} // namespace Grimward::Testing
