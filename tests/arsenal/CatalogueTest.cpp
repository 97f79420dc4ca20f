// The shipped tables meet the rules the rest of the game places on them.
#include "tests/arsenal/ArsenalTestEnv.h"

#include <set>

namespace Grimward::Testing {

// The base SetUp runs first and Init after it, so each test here reads the rows that Init leaves
// in WeaponManager::weaponDB. Row looks one of them up by model and names the model in the failure
// text when it is absent.
class CatalogueTest : public ArsenalTest {
protected:
    void SetUp() override {
        ArsenalTest::SetUp();
        WeaponManager::Init();
    }
    const WeaponProto& Row(ItemType type) {
        auto row = WeaponManager::GetWeaponProto(type);
        EXPECT_TRUE(row) << EnumName(type);
        return *row;
    }
};

TEST_F(CatalogueTest, OneRowPerWeaponModel) {
    std::set<ItemType> models;
    for (const auto& row : WeaponManager::weaponDB) {
        EXPECT_TRUE(Item::IsWeapon(row->shardType)) << row->name;
        // insert returns false in second for a value already in the set, so two rows for one model
        // fail here instead of merging silently.
        EXPECT_TRUE(models.insert(row->shardType).second) << row->name;
        EXPECT_NE(row->rarity, WeaponTag::Legendary);
        EXPECT_FALSE(row->name.empty());
        if (row->slotType == WeaponTag::Sidearm) {
            EXPECT_GE(row->baseStats.preceision, 1.0f) << row->name;
        }
        // Power is a product of damage, projectile count and fire rate, so a zero in either of
        // these two fields would leave the weapon with no power at all.
        EXPECT_GT(row->baseStats.fireRate, 0) << row->name;
        EXPECT_GT(row->baseStats.projectilesCount, 0) << row->name;
    }
    // Together with the duplicate check above, this pins the number of rows as well as the number
    // of models.
    EXPECT_EQ(models.size(), 25u);
    EXPECT_FALSE(log().Contains("CRITICAL"));
}

TEST_F(CatalogueTest, StoryModels) {
    const WeaponProto& pistol = Row(ItemType::w_pistol01);
    EXPECT_EQ(pistol.weaponType, WeaponTag::Pistol);
    EXPECT_EQ(pistol.slotType, WeaponTag::Sidearm);
    EXPECT_EQ(pistol.range, WeaponTag::Short_Range);
    const WeaponProto& sniper = Row(ItemType::w_sniper01);
    EXPECT_EQ(sniper.weaponType, WeaponTag::Sniper_Rifle);
    EXPECT_EQ(sniper.slotType, WeaponTag::Special);
    EXPECT_EQ(sniper.range, WeaponTag::Long_Range);
    const WeaponProto& rifle = Row(ItemType::w_assault01);
    EXPECT_EQ(rifle.weaponType, WeaponTag::Assault_Rifle);
    EXPECT_EQ(rifle.slotType, WeaponTag::Primary);
    // The weapon is a temporary that lasts only to the end of this statement, so the power is
    // copied out as a number before the range checks.
    const float power = rifle.CreateWeapon()->stats.power();
    EXPECT_GT(power, 10);
    EXPECT_LT(power, 40);
    EXPECT_GE(Row(ItemType::w_pistol02).CreateWeapon()->maxStars(), 5);
}

// POWER is average damage times fire rate, and levelling scales the damage by the level factor: a
// level bought in the armory raises every model's power by exactly that factor, from its own row.
TEST_F(CatalogueTest, PowerRisesWithTheLevelFactorForEveryModel) {
    // The factors fit 1.01 to the power of the level, with a further 1.1 at certain levels. From
    // 10 to 11 that is 1.1046 * 1.01 * 1.1 = 1.2272, and the steps from 20 to 21 and from 40 to 41
    // jump the same way.
    struct Step {
        int level;
        float factor; // the level factor, to four places
    };
    // Levels must rise along the list, because the loop below can only upgrade a weapon and never
    // lowers it.
    const Step steps[] = {{1, 1.01f},   {2, 1.0201f}, {3, 1.0303f}, {10, 1.1046f}, {11, 1.2272f},
                          {20, 1.3422f}, {21, 1.4912f}, {40, 1.8015f}, {41, 2.0015f}, {100, 4.3561f}};
    // One stock pays for the upgrades of every model in the loop, so it has to be large enough
    // that no upgrade fails for lack of funds.
    Give(ItemType::credits, 100000000);
    Give(ItemType::weaponXP, 100000000);
    Give(ItemType::metal, 100000000);
    for (const auto& row : WeaponManager::weaponDB) {
        SCOPED_TRACE(row->name);
        const WeaponStats& base = row->baseStats;
        const float crit = base.critChance / 100.0f;
        // Critical chance and critical damage are percentages. With a chance of 20 and a damage of
        // 150 the average hit is 0.8 + 0.2 * 1.5 = 1.1 times the impact.
        const float rowPower = base.impact * ((1 - crit) + crit * base.critDamage / 100.0f) *
                               float(base.projectilesCount) * base.fireRate;
        auto weapon = WeaponManager::AddWeapon(row->shardType);
        ASSERT_TRUE(weapon);
        // Stars are held at 1 so that the level factor alone separates the measured power from the
        // row's own.
        weapon->debug_force_set_stars(1);
        float before = 0;
        // Each step upgrades one level at a time until its level is reached. A refused upgrade
        // ends the test through the assertion, which also keeps the inner loop from running
        // forever.
        for (const Step& step : steps) {
            while (weapon->level.level() < step.level) ASSERT_TRUE(weapon->Upgrade()) << weapon->level.level();
            const float power = weapon->stats.power();
            // The tolerance is 0.05% of the expected power, so it scales with the model and leaves
            // room for factors rounded to four places.
            EXPECT_NEAR(power, rowPower * step.factor, 0.0005f * rowPower * step.factor) << "level " << step.level;
            EXPECT_GT(power, before) << "level " << step.level;
            before = power;
        }
    }
}

TEST_F(CatalogueTest, RewardModelsReachTheirStars) {
    // Bundles and event tiers grant these at 2 to 6 stars.
    for (ItemType type : {ItemType::w_pistol02, ItemType::w_smg01, ItemType::w_shotgun02,
                          ItemType::w_shotgun03, ItemType::w_shotgun04, ItemType::w_pistol05,
                          ItemType::w_pistol06, ItemType::w_assault03, ItemType::w_heavy01}) {
        // Only the rarity is read here, not maxStars: being Rare or Epic stands for being able to
        // take those stars.
        const WeaponTag rarity = Row(type).rarity;
        EXPECT_TRUE(rarity == WeaponTag::Rare || rarity == WeaponTag::Epic) << EnumName(type);
    }
}

TEST_F(CatalogueTest, SpreadOfClassesRaritiesAndDamage) {
    std::set<WeaponTag> classes, damage, grantable;
    bool special = false;
    for (const auto& row : WeaponManager::weaponDB) {
        classes.insert(row->weaponType);
        damage.insert(row->damageType);
        special = special || row->slotType == WeaponTag::Special;
        // Excluded models are left out of the rarity set only; their class, damage type and slot
        // still count.
        if (!WeaponManager::IsExcluded(row->shardType)) grantable.insert(row->rarity);
    }
    for (WeaponTag c : {WeaponTag::Assault_Rifle, WeaponTag::Pistol, WeaponTag::SMG, WeaponTag::Shotgun})
        EXPECT_TRUE(classes.count(c)) << EnumName(c);
    EXPECT_TRUE(special);
    // Damage types and grantable rarities are compared as whole sets, so an extra value fails as
    // well as a missing one. The class check above only asks that the four listed classes be
    // present.
    EXPECT_EQ(damage, (std::set<WeaponTag>{WeaponTag::Impact, WeaponTag::Puncture, WeaponTag::Slash}));
    EXPECT_EQ(grantable, (std::set<WeaponTag>{WeaponTag::Common, WeaponTag::Rare, WeaponTag::Epic}));
}

TEST_F(CatalogueTest, LevelTable) {
    auto weapon = Row(ItemType::w_assault01).CreateWeapon();
    // The table is taken by reference, so the weapon stays in a local while it is read.
    const auto& table = weapon->level.costTable();
    EXPECT_EQ(table.size(), 240u);
    int withMetal = 0;
    for (const Price& price : table) {
        EXPECT_EQ(price[0].itemType, ItemType::credits);
        EXPECT_EQ(price[1].itemType, ItemType::weaponXP);
        // The order within a price is fixed: credits, weaponXP, then metal if there is any. The
        // third entry is read only once the count shows it exists.
        if (price.Count() == 3) {
            EXPECT_EQ(price[2].itemType, ItemType::metal);
            ++withMetal;
        }
    }
    // Metal has to appear at some levels but not at all 240 of them.
    EXPECT_GT(withMetal, 0);
    EXPECT_LT(withMetal, 240);
}

} // namespace Grimward::Testing
