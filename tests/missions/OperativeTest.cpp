// Operatives: the built-in squad, the class rule of each slot and the loadout they hand to a battle.
#include "tests/missions/MissionsFixture.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"
#include "game/missions/OperativeManager.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

class OperativeTest : public MissionsFixture {};

TEST_F(OperativeTest, SquadIsBuiltLockedAndEmpty) {
    OperativeManager squad;
    ASSERT_EQ(squad.all.size(), 2u);
    EXPECT_EQ(squad.all[0]->name, "Dadodur Dedore");
    EXPECT_EQ(squad.all[0]->type, "Assault");
    EXPECT_EQ(squad.all[0]->primaryWeaponType, WeaponTag::Assault_Rifle);
    EXPECT_EQ(squad.all[1]->name, "Name");
    EXPECT_EQ(squad.all[1]->type, "Sniper");
    EXPECT_EQ(squad.all[1]->primaryWeaponType, WeaponTag::Sniper_Rifle);
    for (const auto& op : squad.all) {
        EXPECT_EQ(op->description, "desc");
        EXPECT_EQ(op->secondaryWeaponType, WeaponTag::Pistol);
        EXPECT_FALSE(op->unlocked);
        EXPECT_EQ(op->primaryWeapon, nullptr);
        EXPECT_EQ(op->secondaryWeapon, nullptr);
    }
    squad.InitDefault();
    EXPECT_TRUE(squad.all[0]->unlocked);
    EXPECT_FALSE(squad.all[1]->unlocked);
}

TEST_F(OperativeTest, EachSlotTakesOnlyItsClass) {
    const auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    const auto rifle = AddWeapon(ItemType::w_assault01, 1);
    const auto sniper = AddWeapon(ItemType::w_sniper01, 1);
    struct Case {
        std::shared_ptr<Weapon> weapon;
        bool primary; // else secondary
        bool fitted;
    };
    const Case cases[] = {
        {pistol, true, false}, {pistol, false, true}, {rifle, true, true},
        {rifle, false, false}, {sniper, true, false}, {nullptr, true, false},
    };
    for (const Case& c : cases) {
        OperativeManager squad;
        Operative& assault = *squad.all[0];
        if (c.primary)
            assault.EquipPrimary(c.weapon);
        else
            assault.EquipSecondary(c.weapon);
        const auto& slot = c.primary ? assault.primaryWeapon : assault.secondaryWeapon;
        EXPECT_EQ(slot, c.fitted ? c.weapon : nullptr)
            << (c.weapon ? c.weapon->name : "none") << (c.primary ? " primary" : " secondary");
    }
}

TEST_F(OperativeTest, WeaponSetCarriesPrimaryThenSecondary) {
    OperativeManager squad;
    Operative& assault = *squad.all[0];
    const auto empty = assault.weaponSet()->ToArray();
    for (const auto& w : empty) EXPECT_EQ(w, nullptr);

    const auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    const auto rifle = AddWeapon(ItemType::w_assault01, 1);
    assault.EquipSecondary(pistol);
    auto set = assault.weaponSet()->ToArray();
    EXPECT_EQ(set[0], nullptr);
    EXPECT_EQ(set[1], pistol);
    assault.EquipPrimary(rifle);
    set = assault.weaponSet()->ToArray();
    EXPECT_EQ(set[0], rifle);
    EXPECT_EQ(set[1], pistol);
    EXPECT_EQ(set[2], nullptr);
}

} // namespace
} // namespace Grimward
