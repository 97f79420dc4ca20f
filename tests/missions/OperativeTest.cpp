// Operatives: the built-in squad, the class rule of each slot and the loadout they hand to a battle.
#include "tests/missions/MissionsFixture.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/app/GameState.h"
#include "game/missions/activities/OperativeManager.h"
#include "game/missions/ui/SquadScreen.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/UIColors.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

namespace Grimward {
namespace {

class OperativeTest : public MissionsFixture {};

// Construction alone fills in names, classes and empty weapon slots. Unlocking is a separate step:
// InitDefault opens the first operative and leaves the second locked.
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
    // The assault operative takes an assault rifle as primary and a pistol as secondary. So
    // {pistol, false} and {rifle, true} fit, the same two weapons swapped do not, and the sniper
    // rifle is refused as a primary of another class. The null row checks that equipping nothing
    // leaves the slot empty.
    const Case cases[] = {
        {pistol, true, false}, {pistol, false, true}, {rifle, true, true},
        {rifle, false, false}, {sniper, true, false}, {nullptr, true, false},
    };
    for (const Case& c : cases) {
        // A new squad for each row keeps a weapon fitted by an earlier row from still sitting in
        // the slot when a refusal is checked.
        OperativeManager squad;
        Operative& assault = *squad.all[0];
        if (c.primary)
            assault.EquipPrimary(c.weapon);
        else
            assault.EquipSecondary(c.weapon);
        const auto& slot = c.primary ? assault.primaryWeapon : assault.secondaryWeapon;
        // A refused weapon must leave the slot null, so the expected value is either the very
        // weapon passed in or nothing.
        EXPECT_EQ(slot, c.fitted ? c.weapon : nullptr)
            << (c.weapon ? c.weapon->name : "none") << (c.primary ? " primary" : " secondary");
    }
}

// The position in the array follows the slot and not the order of equipping: index 0 is the
// primary and index 1 the secondary, although the pistol is equipped first here.
TEST_F(OperativeTest, WeaponSetCarriesPrimaryThenSecondary) {
    OperativeManager squad;
    Operative& assault = *squad.all[0];
    const auto empty = assault.weaponSet()->ToArray();
    for (const auto& w : empty) EXPECT_EQ(w, nullptr);

    const auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    const auto rifle = AddWeapon(ItemType::w_assault01, 1);
    assault.EquipSecondary(pistol);
    auto set = assault.weaponSet()->ToArray();
    // With no primary fitted, index 0 stays null and the pistol is not moved up to fill it.
    EXPECT_EQ(set[0], nullptr);
    EXPECT_EQ(set[1], pistol);
    assault.EquipPrimary(rifle);
    // The set is asked for again after each equip, because the local array still holds what was
    // fitted before.
    set = assault.weaponSet()->ToArray();
    EXPECT_EQ(set[0], rifle);
    EXPECT_EQ(set[1], pistol);
    EXPECT_EQ(set[2], nullptr);
}

// Builds the screen by hand with the UI kit instead of loading a scene, so each field the screen
// uses has to be wired here before Show is called.
TEST_F(OperativeTest, SquadScreenFitsTheChosenOperative) {
    // Navigation state is shared between screens. It is reset here to start clean, and again at
    // the end so that this screen does not stay in it after the test.
    ScreenBase::ResetNavigation();
    // The base fixture neither creates nor resets the operatives, so the test sets them up itself
    // and releases them in its last line.
    GameState::Operatives = std::make_shared<OperativeManager>();
    GameObject::Create("UIColors")->AddComponent<UIColors>();
    GameObject* canvas = GameObject::Create("Canvas");
    auto* root = canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    RectTransform* rt = UIKit::Rect("Squad", root, UIKit::Fill());
    auto* squad = rt->gameObject()->AddComponent<SquadScreen>();
    squad->mainUI = UIKit::Rect("List", rt, UIKit::Fill())->gameObject();
    // The buttons are added in squad order, since the click on button 1 below must select all[1].
    for (const char* name : {"Op0", "Op1"})
        squad->opButtons.emplace_back(
            UIKit::MakeButton(name, squad->mainUI->transform(), UIKit::Fill(), name).button);
    squad->opperatorStatsUI = UIKit::Rect("Stats", rt, UIKit::Fill())->gameObject();
    squad->primaryWeapon = BuildWeaponCard(squad->opperatorStatsUI->transform());
    squad->secondaryWeapon = BuildWeaponCard(squad->opperatorStatsUI->transform());
    squad->weaponPicker = BuildWeaponPicker(rt);
    // Switched off once it is wired, so that the screen is opened through Show.
    rt->gameObject()->SetActive(false);

    const auto sniper = AddWeapon(ItemType::w_sniper01, 1);
    const auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    squad->Show();
    EXPECT_TRUE(squad->mainUI->activeSelf());
    EXPECT_FALSE(squad->opperatorStatsUI->activeSelf());
    // Picks the sniper operative. The list gives way to the stats, and both weapon cards stay
    // hidden because neither slot is filled yet.
    squad->opButtons[1]->onClick.Invoke();
    ASSERT_EQ(squad->selectedOperator(), GameState::Operatives->all[1]);
    EXPECT_FALSE(squad->mainUI->activeSelf());
    EXPECT_FALSE(squad->primaryWeapon->gameObject()->activeSelf());
    EXPECT_FALSE(squad->secondaryWeapon->gameObject()->activeSelf());

    squad->SelectPrimaryWeapon();
    EXPECT_TRUE(squad->weaponPicker->gameObject()->activeSelf());
    // The selection handlers are called directly, without a tap in the picker. The operative
    // refuses the pistol as primary, so its card must remain hidden.
    squad->OnPrimaryWeaponSelected(pistol); // not a sniper rifle
    EXPECT_FALSE(squad->primaryWeapon->gameObject()->activeSelf());
    squad->OnPrimaryWeaponSelected(sniper);
    // The pistol just refused as primary is accepted here, because the secondary slot has a class
    // rule of its own.
    squad->OnSecondaryWeaponSelected(pistol);
    EXPECT_TRUE(squad->primaryWeapon->gameObject()->activeSelf());
    EXPECT_EQ(squad->primaryWeapon->weapon(), sniper);
    EXPECT_EQ(squad->secondaryWeapon->weapon(), pistol);

    // Closing the stats goes back to the list, the same state that Show began with.
    squad->CloseOperatorStats();
    EXPECT_TRUE(squad->mainUI->activeSelf());
    EXPECT_FALSE(squad->opperatorStatsUI->activeSelf());
    ScreenBase::ResetNavigation();
    GameState::Operatives.reset();
}

} // namespace
} // namespace Grimward
