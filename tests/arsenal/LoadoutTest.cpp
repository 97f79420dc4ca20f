/*
 * Checks how weapons are placed, replaced, saved and removed in the two holders, EquippedWeapons
 * and WeaponSet. The fixture registers three weapons with WeaponManager, and each test then fills
 * a local holder and reads it back by index or by slot tag. Saving keeps only model names, so
 * loading has to find an owned weapon for each name again. Removal starts at the weapon or the
 * manager and must reach the places that still hold the weapon.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponSet.h"

namespace Grimward::Testing {

class LoadoutTest : public ArsenalTest {
protected:
    void SetUp() override {
        ArsenalTest::SetUp();
        pistol = WeaponManager::AddWeapon(ItemType::w_pistol01);
        // This is the first w_assault01 registered, which the restore test relies on when a second
        // copy exists.
        rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
        sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    }
    std::shared_ptr<Weapon> pistol, rifle, sniper;
};

TEST_F(LoadoutTest, EquipBySlotTag) {
    EquippedWeapons loadout;
    loadout.EquipWeapon(pistol);
    loadout.EquipWeapon(sniper);
    auto rifle2 = WeaponManager::AddWeapon(ItemType::w_assault01);
    loadout.EquipWeapon(rifle);
    // Both rifles belong to the Primary slot, so the second pushes the first out instead of taking
    // another place.
    loadout.EquipWeapon(rifle2);
    EXPECT_EQ(loadout.GetEquippedWeapon(0), pistol);
    EXPECT_EQ(loadout.GetEquippedWeapon(WeaponTag::Primary), rifle2);
    EXPECT_EQ(loadout.GetEquippedWeapon(WeaponTag::Special), sniper);
    // Pistol is a weapon type, not a slot, so the lookup finds nothing although a pistol is
    // equipped as the Sidearm.
    EXPECT_EQ(loadout.GetEquippedWeapon(WeaponTag::Pistol), nullptr);
    EXPECT_TRUE(loadout.IsWeaponEquipped(rifle2));
    EXPECT_FALSE(loadout.IsWeaponEquipped(rifle));
    // Equipping only raises this flag; the save itself is left for later.
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);

    loadout.UnequipWeapon(WeaponTag::Special);
    EXPECT_EQ(loadout.GetEquippedWeapon(2), nullptr);
    // The emptied Special slot adds nothing, leaving the sum of the two remaining weapons.
    EXPECT_NEAR(loadout.GetEquippedWeaponsPower(), pistol->stats.power() + rifle2->stats.power(), 1e-3);
}

TEST_F(LoadoutTest, RemovedWeaponLeavesEveryEntry) {
    EquippedWeapons loadout;
    const std::vector<std::shared_ptr<Weapon>> deployed = {rifle, pistol, rifle};
    // Entries are taken by position here, not by slot tag, so the same rifle can stand at both 0
    // and 2.
    loadout.SetLastEquiped(deployed);
    // Both entries of the rifle must be cleared, not just the first match, and the pistol keeps
    // index 1 instead of moving up.
    rifle->Dismantle();
    EXPECT_EQ(loadout.GetEquippedWeapon(0), nullptr);
    EXPECT_EQ(loadout.GetEquippedWeapon(1), pistol);
    EXPECT_EQ(loadout.GetEquippedWeapon(2), nullptr);
}

TEST_F(LoadoutTest, SavedByModelRestoredToTheFirstCopy) {
    EquippedWeapons loadout;
    auto rifle2 = WeaponManager::AddWeapon(ItemType::w_assault01);
    loadout.EquipWeapon(pistol);
    loadout.EquipWeapon(rifle2);
    const JSONNode saved = loadout.GetObjectJSON();
    // Five entries are written in slot order, with null for an empty one. A name says which model
    // was equipped but not which copy.
    EXPECT_EQ(saved.ToString(), R"(["w_pistol01","w_assault01",null,null,null])");

    EquippedWeapons restored;
    restored.LoadFromJSON(JSONNode::Parse(saved.ToString()));
    EXPECT_EQ(restored.GetEquippedWeapon(0), pistol);
    // rifle2 was equipped when the list was saved, yet the name resolves to the copy registered
    // first.
    EXPECT_EQ(restored.GetEquippedWeapon(1), rifle);
    EXPECT_EQ(restored.GetEquippedWeapon(2), nullptr);

    // A model no longer owned loads empty.
    EquippedWeapons stale;
    // The list is also shorter than the five entries a save writes.
    stale.LoadFromJSON(JSONNode::Parse(R"([null,null,"w_heavy01"])"));
    EXPECT_EQ(stale.GetEquippedWeapon(2), nullptr);
}

TEST_F(LoadoutTest, AvailableUpgradeLooksAtThePrimaryOnly) {
    EquippedWeapons loadout;
    loadout.EquipWeapon(pistol);
    Give(ItemType::credits, 5000);
    Give(ItemType::argent1, 100);
    // The pair starts filled so that the failed search can be seen to clear both fields.
    WeaponPartPair pair{rifle, rifle->weaponParts[0]};
    EXPECT_FALSE(loadout.GetAvailableUpgrade(pair));
    EXPECT_EQ(pair.weapon, nullptr);
    EXPECT_EQ(pair.weaponPart, nullptr);
    // Funds are the same as for the refused call, so the equipped primary alone turns the answer
    // to true.
    loadout.EquipWeapon(rifle);
    EXPECT_TRUE(loadout.GetAvailableUpgrade(pair));
    EXPECT_EQ(pair.weapon, rifle);
    EXPECT_EQ(pair.weaponPart, rifle->weaponParts[0]);
}

TEST_F(LoadoutTest, WeaponSetSlots) {
    const std::vector<std::shared_ptr<Weapon>> one = {rifle};
    // A list shorter than the set leaves the remaining entries null.
    WeaponSet set(one);
    EXPECT_EQ(set[0], rifle);
    EXPECT_EQ(set[1], nullptr);
    EXPECT_FALSE(set.allWeaponsAssigned());
    EXPECT_FALSE(set.ammo.has_value());

    auto rifle2 = WeaponManager::AddWeapon(ItemType::w_assault01);
    set.AddWeapon(rifle2); // same slot: replaces
    EXPECT_EQ(set[0], rifle2);
    set.AddWeapon(pistol);
    set.AddWeapon(sniper);
    EXPECT_TRUE(set.allWeaponsAssigned());
    EXPECT_EQ(set.primaryIndex(), 0);
    EXPECT_EQ(set.sidearm(), pistol);
    // Count goes by rarity here, and of the three weapons only the assault rifle is Rare.
    EXPECT_EQ(set.Count(WeaponTag::Rare), 1);

    auto heavy = WeaponManager::AddWeapon(ItemType::w_heavy01);
    set.AddWeapon(heavy); // special slot taken by the sniper: replaced
    EXPECT_EQ(set.special(), heavy);

    set.ammo = std::vector<int>{160, 0, 0};
    // A copy shares the same weapons but starts without ammo, and copying from null gives an empty
    // set.
    WeaponSet copy = WeaponSet::CopyOf(&set);
    EXPECT_EQ(copy.ToArray(), set.ToArray());
    EXPECT_FALSE(copy.ammo.has_value());
    EXPECT_EQ(WeaponSet::CopyOf(nullptr)[0], nullptr);

    copy.RemoveWeapon(pistol);
    EXPECT_FALSE(copy.hasSidearm());
}

TEST_F(LoadoutTest, WeaponSetOverwritesTheLastEntryWhenFull) {
    auto pistol2 = WeaponManager::AddWeapon(ItemType::w_pistol01);
    const std::vector<std::shared_ptr<Weapon>> three = {rifle, sniper, rifle};
    WeaponSet set(three);
    // No entry is free and none holds a Sidearm to replace, so the pistol takes the last index, 2.
    set.AddWeapon(pistol2);
    EXPECT_EQ(set[2], pistol2);
}

TEST_F(LoadoutTest, RemovingAWeaponByItsOwnEntryInTheListIsSafe) {
    const size_t before = WeaponManager::ALL.size();
    // Calling back() on an empty vector is undefined, so the test stops here if nothing is
    // registered.
    ASSERT_GT(before, 0u);
    // A weak handle does not keep the weapon alive. If the removal destroyed it, lock() gives null
    // and the search below looks for a null entry.
    const std::weak_ptr<Weapon> last = WeaponManager::ALL.back();
    WeaponManager::RemoveWeapon(WeaponManager::ALL.back()); // the handle lives inside the list
    EXPECT_EQ(WeaponManager::ALL.size(), before - 1);
    EXPECT_TRUE(std::find(WeaponManager::ALL.begin(), WeaponManager::ALL.end(), last.lock()) ==
                WeaponManager::ALL.end());
}

} // namespace Grimward::Testing
