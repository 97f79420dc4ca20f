/*
 * Pins the numbers a weapon's stats pass through: catalogue figures times a level factor, plus
 * part bonuses, times a star multiplier, with mods worked out apart as a delta. The plain tests
 * run the arithmetic on hand-made WeaponStats, while the fixture tests create weapons through
 * WeaponManager and read their stored stats. After forcing a level, a test refreshes those stats
 * with UpdateStats or a star change before reading them.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/ModUtils.h"

#include <cmath>

namespace Grimward::Testing {

// The factors fit 1.01 per level with an extra 1.1 at certain levels: level 10 gives 1.01^10 =
// 1.1046, level 11 gives 1.01^11 * 1.1 = 1.2272. The pairs 10/11, 20/21 and 40/41 stand on both
// sides of such a step.
TEST(WeaponStatsPipeline, LevelFactor) {
    struct Case {
        int level;
        float factor;
    };
    const Case cases[] = {{1, 1.01f},    {10, 1.1046f}, {11, 1.2272f},  {20, 1.3422f},  {21, 1.4912f},
                          {40, 1.8015f}, {41, 2.0015f}, {100, 4.3561f}, {240, 34.1854f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Weapon::LevelFactor(c.level), c.factor, 0.0005f * c.factor) << c.level;
}

TEST(WeaponStatsPipeline, StarMultiplierScalesDamageOnly) {
    struct Case {
        int stars;
        float multiplier;
    };
    const Case cases[] = {{0, 1},    {1, 1}, {2, 1},     {3, 1.1f}, {4, 1.2f},
                          {7, 1.6f}, {9, 2}, {10, 2.2f}, {11, 2.4f}};
    WeaponStats base;
    base.impact = base.puncture = base.slash = base.melee = 10;
    base.range = base.fireRate = base.critChance = 10;
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Weapon::StarsMultiplayer(c.stars), c.multiplier) << c.stars;
        const WeaponStats s = Weapon::ApplyStars(base, c.stars);
        EXPECT_FLOAT_EQ(s.impact, 10 * c.multiplier);
        EXPECT_FLOAT_EQ(s.melee, 10 * c.multiplier);
        EXPECT_FLOAT_EQ(s.range, 10);
        EXPECT_FLOAT_EQ(s.critChance, 10);
    }
}

TEST(WeaponStatsPipeline, DerivedFigures) {
    WeaponStats s;
    s.impact = 10;
    s.puncture = 4;
    s.projectilesCount = 2;
    s.fireRate = 3;
    // Only the impact of 10 counts, times 2 projectiles; adding the puncture of 4 would give 28.
    EXPECT_FLOAT_EQ(s.averageDamage(), 20);
    EXPECT_FLOAT_EQ(s.power(), 60);
    s.critChance = 100;
    s.critDamage = 200;
    // A certain crit at 200 turns 20 into 40, so critDamage is the whole percentage; as a bonus on
    // top it would give 60.
    EXPECT_FLOAT_EQ(s.averageDamage(), 40);

    struct Case {
        float mobility, speed;
    };
    // The cases lie on 0.55 + 0.05 * mobility, so 9 is neutral and 10 exceeds normal speed.
    for (const Case c : {Case{1, 0.6f}, Case{5, 0.8f}, Case{9, 1.0f}, Case{10, 1.05f}}) {
        s.mobility = c.mobility;
        EXPECT_FLOAT_EQ(s.speedMultiplier(), c.speed) << c.mobility;
    }
}

TEST(WeaponStatsPipeline, SumKeepsProjectileCount) {
    WeaponStats a, b;
    a.projectilesCount = 8;
    b.projectilesCount = 1;
    a.impact = 1.5f;
    b.impact = 2;
    const WeaponStats sum = a + b;
    // Counts are summed like impact, so a delta must hold 0 here to leave a weapon's count alone.
    EXPECT_EQ(sum.projectilesCount, 9);
    EXPECT_FLOAT_EQ(sum.impact, 3.5f);
}

class WeaponPipelineTest : public ArsenalTest {};

TEST_F(WeaponPipelineTest, NewWeaponHasCatalogueFiguresTimesLevelOne) {
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    ASSERT_TRUE(pistol);
    EXPECT_NEAR(pistol->stats.impact, 10 * 1.01f, 1e-4);
    EXPECT_NEAR(pistol->stats.melee, 20 * 1.01f, 1e-4);
    EXPECT_FLOAT_EQ(pistol->stats.puncture, 0);
    EXPECT_FLOAT_EQ(pistol->stats.slash, 0);
    EXPECT_FLOAT_EQ(pistol->stats.armorPierce, 2);
    EXPECT_FLOAT_EQ(pistol->stats.stability, 4);
    EXPECT_FLOAT_EQ(pistol->stats.stoppingPower, 1);
    EXPECT_FLOAT_EQ(pistol->stats.range, 12);
    EXPECT_EQ(pistol->stats.projectilesCount, 1);
}

TEST_F(WeaponPipelineTest, PartsAddBeforeStarMultiplier) {
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    ASSERT_TRUE(sniper);
    sniper->weaponParts[0]->levelCounter.ForceSetLevel(3); // Barrel: +2.1 impact, +6 crit damage
    sniper->debug_force_set_stars(10);
    const float catalogueImpact = 30 * 1.01f;
    // (30.3 + 2.1) * 2.2 = 71.28. Applying the stars before the part bonus would give 68.76, and
    // the bonus takes no level factor either.
    EXPECT_NEAR(sniper->stats.impact, (catalogueImpact + 2.1f) * 2.2f, 1e-3);
    EXPECT_NEAR(sniper->stats.critDamage, 200 + 6, 1e-4);
    // Parts above level 5 keep the level-5 value.
    sniper->weaponParts[1]->levelCounter.ForceSetLevel(8);
    sniper->UpdateStats();
    EXPECT_NEAR(sniper->stats.range, 60 + 10, 1e-4);
}

TEST_F(WeaponPipelineTest, BoltLowersPrecision) {
    auto pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
    pistol->weaponParts[2]->levelCounter.ForceSetLevel(7);
    pistol->UpdateStats();
    // Level 7 uses the level-5 bonus, which is negative for this part.
    EXPECT_NEAR(pistol->stats.preceision, 1.5f - 0.5f, 1e-5);
}

TEST_F(WeaponPipelineTest, Previews) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    rifle->level.ForceSetLevel(10);
    rifle->UpdateStats();
    const WeaponStats next = rifle->GetNextLevelStats();
    // Going from level 10 to 11 crosses a step, so the preview grows by 1.01 * 1.1 = 1.111.
    EXPECT_NEAR(next.impact / rifle->stats.impact, 1.01f * 1.1f, 1e-4);
    EXPECT_FLOAT_EQ(rifle->stats.impact, rifle->GetStats().impact);

    const auto& barrel = rifle->weaponParts[0];
    const WeaponStats partNext = rifle->GetNextLevelStats(*barrel);
    // The part bonus is scaled by stars in the preview too; at the rifle's starting 2 stars the
    // multiplier is 1, which leaves 0.8.
    EXPECT_NEAR(partNext.impact - rifle->stats.impact, 0.8f * Weapon::StarsMultiplayer(rifle->stars.level()),
                1e-4);
    EXPECT_EQ(barrel->level(), 0);

    rifle->debug_force_set_stars(10);
    // With no further star or level to gain, a preview returns the current stats.
    EXPECT_EQ(rifle->GetNextRarityStats(), rifle->GetStats());
    rifle->level.ForceSetLevel(240);
    rifle->UpdateStats();
    EXPECT_EQ(rifle->GetNextLevelStats(), rifle->GetStats());
}

TEST(ModDelta, Rule) {
    WeaponStats base;
    base.impact = 100;
    base.puncture = 50;
    base.melee = 20;
    base.range = 10;
    base.fireRate = 4;
    base.armorPierce = 2;
    base.critChance = 5;
    ModUtils::StatsModificators m;
    m.Add(WeaponStatType::Damage, 10);
    m.Add(WeaponStatType::Impact, 5);
    m.Add(WeaponStatType::Range, 50);
    m.Add(WeaponStatType::CritChance, 3);
    m.Add(WeaponStatType::ArmorPierce, 40);
    const WeaponStats d = ModUtils::GetModStats(base, m);
    // The result is the change, not the new total. Damage and Impact percentages add up before
    // they are applied: 100 * (10 + 5)% = 15, while puncture gets only the 10%.
    EXPECT_FLOAT_EQ(d.impact, 15);
    EXPECT_FLOAT_EQ(d.puncture, 5);
    EXPECT_FLOAT_EQ(d.melee, 2);
    EXPECT_FLOAT_EQ(d.range, 5);
    EXPECT_FLOAT_EQ(d.fireRate, 0);
    EXPECT_FLOAT_EQ(d.critChance, 3); // unscaled
    EXPECT_FLOAT_EQ(d.armorPierce, 0);
    EXPECT_EQ(ModUtils::GetModStats(base, ModList{}), WeaponStats{});
}

} // namespace Grimward::Testing
