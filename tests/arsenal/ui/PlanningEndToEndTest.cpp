// End to end through the real root: an activity opens the planning screen for a two-room level,
// the player drags a card into room 0 and starts; the battle screen takes over with that set.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/ui/CombatPlanningScreen.h"
#include "game/arsenal/ui/CombatPlanningWeaponSlot.h"
#include "game/arsenal/ui/DraggablePanel.h"
#include "game/arsenal/ui/DropSlot.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"
#include "game/ui/ZVButton.h"

namespace Grimward::Testing {
namespace {

class PlanningEndToEnd : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01})
            ASSERT_NE(WeaponManager::AddWeapon(type), nullptr);
        const auto& db = *GameState::Species;
        level = std::make_shared<Level>(
            "challenge1", 120.0f, 1.0f,
            RoomSpeciesList{{db.GetSpecies(SpeciesType::Zombie)}, {db.GetSpecies(SpeciesType::Dog)}});
        level->name = "CHALLENGE // WAREHOUSE";
        level->requiredDPS = 20;
        level->requiredEnergy = std::make_shared<Price>(Item(ItemType::yellowEnergy, 1));
        EventManager::StartListening(ZVEvent::CombatStarted, [this] { ++combatStarted; });
    }

    std::shared_ptr<Level> level;
    int combatStarted = 0;
};

TEST_F(PlanningEndToEnd, DraggedCardStartsTheBattleWithThatSet) {
    CombatPlanningScreen& planning = *UI::CombatPlanning;
    std::shared_ptr<WeaponSet> chosen;
    int callbacks = 0;
    planning.Show(
        level,
        [&](std::shared_ptr<WeaponSet> set) {
            ++callbacks;
            chosen = set;
            // What an activity's start does: the battle screen with the level, the set and itself.
            UI::CSRBattle->Show(level, *set, nullptr);
        },
        nullptr, "");
    StepSeconds(0.5);
    ASSERT_TRUE(planning.isCurrent());
    EXPECT_EQ(planning.enemiesCount, 2);
    const auto pistol = WeaponManager::GetWeapon(ItemType::w_pistol01);
    EXPECT_EQ(planning.GetSlotWeapon(0), pistol); // a fresh loadout: sidearm, primary, special
    Shot("planning");

    // The pistol's card (room 0) goes to room 1 and the rifle's comes to room 0.
    const auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
    CombatPlanningWeaponSlot* pistolCard = planning.WeaponSlotFromRoomIndex(0);
    Drag(Centre(*pistolCard), Centre(*planning.roomSlots[1]));
    EXPECT_EQ(planning.WeaponSlotFromRoomIndex(1), pistolCard);
    EXPECT_EQ(planning.GetSlotWeapon(0), rifle);
    // And back: the pistol into room 0.
    StepSeconds(0.5);
    Drag(Centre(*pistolCard), Centre(*planning.roomSlots[0]));
    StepSeconds(0.5);
    EXPECT_EQ(planning.WeaponSlotFromRoomIndex(0), pistolCard);
    EXPECT_EQ(planning.GetSlotWeapon(0), pistol);
    Shot("planning_after_drag");

    // Tapping a card opens the picker of its slot; closing hands the same weapon back.
    Tap(*pistolCard);
    StepFrames(2);
    ASSERT_TRUE(planning.weaponPicker->gameObject()->activeInHierarchy());
    Shot("planning_picker");
    planning.weaponPicker->Close();
    EXPECT_EQ(planning.GetSlotWeapon(0), pistol);

    Inventory().Add(ItemType::yellowEnergy, 3 - Inventory().AmountOf(ItemType::yellowEnergy));
    Tap(*planning.StartButton);
    StepSeconds(0.5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(combatStarted, 1);
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), 2);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ((*chosen)[0], pistol);
    EXPECT_EQ((*chosen)[1], rifle);
    EXPECT_EQ((*chosen)[2], nullptr);
    EXPECT_FALSE(chosen->ammo.has_value());
    EXPECT_TRUE(UI::CSRBattle->isCurrent());
}

} // namespace
} // namespace Grimward::Testing
