/*
 * Checks the rules for raising a weapon's stars: which materials each star level asks for, when
 * the owned weapons can supply them, and what a merge uses up and pays back. The last tests cover
 * requirements that one weapon or a set of owned weapons has to meet. Weapons go into one shared
 * registry, so a weapon added earlier in a test is possible material for the checks after it.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponRequirement.h"
#include "game/arsenal/WeaponSetRequirements.h"

namespace Grimward::Testing {

class RankRulesTest : public ArsenalTest {
protected:
    std::shared_ptr<Weapon> Add(ItemType type, int stars) { return WeaponManager::AddWeapon(type, stars); }
};

TEST_F(RankRulesTest, RankTable) {
    struct Case {
        int stars, count;
        bool sameModel;
        int materialStars;
    };
    // The columns are the weapon's present stars, the number of materials, whether they must be
    // the same model, and the stars each material needs. At 6 stars, for example, one material of
    // the same model is needed, and 5 stars are enough for it.
    const Case cases[] = {{1, 1, false, 1}, {2, 2, true, 2},  {3, 2, false, 3}, {4, 1, true, 4},
                          {5, 2, false, 5}, {6, 1, true, 5},  {7, 1, false, 7}, {8, 1, false, 7},
                          {9, 2, true, 5},  {10, 1, false, 1}};
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    for (const auto& c : cases) {
        rifle->debug_force_set_stars(c.stars);
        const CraftRequirements req = WeaponManager::workshop.GetCraftRequirements(*rifle);
        EXPECT_EQ(req.count, c.count) << c.stars;
        EXPECT_EQ(req.exactType, c.sameModel) << c.stars;
        EXPECT_EQ(req.stars, c.materialStars) << c.stars;
        EXPECT_EQ(req.damageType, WeaponTag::Puncture);
        EXPECT_EQ(req.shardsType, ItemType::w_assault01);
    }
}

TEST_F(RankRulesTest, CraftAvailability) {
    auto main = Add(ItemType::w_assault01, 3);
    // A weapon does not count as its own material: alone, it has none of the two that 3 stars ask
    // for.
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*main));
    // Any model of its damage type counts at 3 stars: two Puncture materials.
    Add(ItemType::w_assault01, 3);
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*main));
    Add(ItemType::w_sniper01, 3); // Slash: does not count
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*main));
    Add(ItemType::w_assault01, 3);
    EXPECT_TRUE(WeaponManager::IsCraftAvailable(*main));
    EXPECT_EQ(WeaponManager::CraftableWeapons().size(), 3u); // each of the three Puncture rifles

    // One-star weapons are never craftable and never count as material.
    auto lone = Add(ItemType::w_pistol01, 1);
    Add(ItemType::w_pistol01, 1);
    // The table's row for one star asks for a single 1-star material, which the second pistol
    // would supply, so the refusal has to come from a rule of its own.
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*lone));
    auto top = Add(ItemType::w_sniper01, 10);
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*top));
}

TEST_F(RankRulesTest, SameModelRows) {
    auto main = Add(ItemType::w_assault01, 6);
    Add(ItemType::w_heavy01, 5);
    // At 6 stars the model must match, so the 5-star heavy weapon is no material whatever its
    // damage type.
    EXPECT_FALSE(WeaponManager::IsCraftAvailable(*main));
    Add(ItemType::w_assault01, 5);
    EXPECT_TRUE(WeaponManager::IsCraftAvailable(*main));
}

TEST_F(RankRulesTest, MergeRaisesStarsAndDismantlesMaterials) {
    auto main = Add(ItemType::w_assault01, 4);
    auto fodder = Add(ItemType::w_assault01, 4);
    EquippedWeapons loadout;
    loadout.EquipWeapon(fodder);
    int merged = 0;
    // The handler already sees 5 stars, so Merge has to raise the stars before it sends the event.
    auto token = EventManager::onWeaponMerged.Add([&](std::shared_ptr<Weapon> w) {
        EXPECT_EQ(w->stars.level(), 5);
        ++merged;
    });
    EXPECT_TRUE(WeaponManager::workshop.Merge(main, fodder, nullptr));
    EXPECT_EQ(main->stars.level(), 5);
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(WeaponManager::count(), 1);
    // The material was equipped when it was used up; the loadout must let go of it, or the slot
    // would hold a weapon that is no longer owned.
    EXPECT_EQ(loadout.GetEquippedWeapon(1), nullptr);
    EXPECT_EQ(inventory().AmountOf(ItemType::weaponScrap), 160);
    EXPECT_EQ(inventory().AmountOf(ItemType::metal), 5);
    EXPECT_EQ(Statistic::GetValue("rank_5_reached"), 1);
    // The handler captures a local by reference and expects 5 stars, so it has to go before the
    // merge at the cap below and before the test ends.
    EventManager::onWeaponMerged.Remove(token);

    // At the cap the materials still go and the stars stay.
    main->debug_force_set_stars(10);
    auto a = Add(ItemType::w_pistol01, 1);
    auto b = Add(ItemType::w_pistol01, 1);
    // The row for 10 stars asks for one Puncture weapon, yet both Impact pistols are used up.
    // Merge takes what it is given, so matching materials to the table is up to the caller.
    WeaponManager::workshop.Merge(main, a, b);
    EXPECT_EQ(main->stars.level(), 10);
    EXPECT_EQ(WeaponManager::count(), 1);
}

TEST_F(RankRulesTest, Requirements) {
    auto rifle = Add(ItemType::w_assault01, 2);
    rifle->level.ForceSetLevel(12);

    WeaponRequirement byTag(WeaponTag::Assault_Rifle);
    // A requirement made from a tag alone accepts an empty slot; the one made from a model below
    // does not.
    EXPECT_TRUE(byTag.RequirementMet(nullptr));
    EXPECT_TRUE(byTag.RequirementMet(rifle));

    WeaponRequirement byModel(ItemType::w_assault01, 2, 12);
    EXPECT_EQ(byModel.tag, WeaponTag::Assault_Rifle);
    EXPECT_FALSE(byModel.RequirementMet(nullptr));
    // Both limits are inclusive: the rifle has exactly the 2 stars and level 12 asked for.
    EXPECT_TRUE(byModel.RequirementMet(rifle));
    // The minimum level may be a fraction, and 12 is below 12.5.
    byModel.minLevel = 12.5f;
    EXPECT_FALSE(byModel.RequirementMet(rifle));
    EXPECT_FALSE(byModel.WeaponAvailable());

    WeaponRequirement unknown(ItemType::w_smg01, 0, 0);
    // The tag is looked up from the model, and a model outside the catalogue gets Chaos.
    EXPECT_EQ(unknown.tag, WeaponTag::Chaos);
    EXPECT_FALSE(unknown.WeaponAvailable());

    WeaponRequirement byDamage(WeaponTag::Primary, WeaponTag::Slash, 0, 0);
    // The rifle fits the Primary slot but deals Puncture damage, so the slot alone is not enough.
    EXPECT_FALSE(byDamage.RequirementMet(rifle));
    EXPECT_FALSE(byDamage.WeaponAvailable());
}

TEST_F(RankRulesTest, DefaultHiveSetNeedsFiveClasses) {
    WeaponSetRequirements set;
    ASSERT_EQ(set.weaponsCount(), 5);
    EXPECT_EQ(set[0].tag, WeaponTag::Assault_Rifle);
    EXPECT_EQ(set[2].tag, WeaponTag::Special);
    Add(ItemType::w_assault01, 2);
    Add(ItemType::w_pistol01, 1);
    Add(ItemType::w_sniper01, 4);
    EXPECT_FALSE(set.WeaponAvailable()); // no SMG, no shotgun in the small catalogue
}

} // namespace Grimward::Testing
