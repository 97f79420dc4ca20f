/*
 * Saves the profile's own section with two weapons equipped and a crate being unlocked, clears the
 * shared state, loads the text back and compares. The loadout only refers to owned weapons, so the
 * weapon registry has its own text and must be restored first.
 */
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ProfileLootboxes.h"

namespace Grimward::Testing {

class ProfileSectionTest : public ArsenalTest {};

TEST_F(ProfileSectionTest, LoadoutAndCrateSlotsRoundTripAfterTheWeapons) {
    auto rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    auto sniper = WeaponManager::AddWeapon(ItemType::w_sniper01);
    Profile& profile = *GameState::profile;
    profile.equippedWeapons->EquipWeapon(rifle);
    profile.equippedWeapons->EquipWeapon(sniper);
    profile.lootboxes->lootboxSlots[0]->SetLootbox(GameState::LootboxManager->GetLootbox(LootboxType::Giant));
    profile.lootboxes->lootboxSlots[0]->StartUnlocking();

    const std::string weapons = WeaponManager::GetWeaponsJSON().ToString();
    const JSONNode section = profile.GetObjectJSON();
    // The keys are compared as an ordered list, so a moved or added key fails here even if loading
    // would still work.
    EXPECT_EQ(section.Keys(),
              (std::vector<std::string>{"rank", "inventory", "level", "equippedWeapons", "lootboxSlots"}));
    const std::string text = section.ToString();

    // A restart: the registry is read before the profile.
    LootboxSlot::unlockingInProgressSlot = nullptr;
    WeaponManager::Init(WeaponManager::weaponDB);
    GameState::profile = std::make_shared<Profile>();
    WeaponManager::LoadWeaponsFromJSON(JSONNode::Parse(weapons));
    GameState::profile->LoadFromJSON(JSONNode::Parse(text));
    EXPECT_EQ(GameState::profile->GetObjectJSON().ToString(), text);
    // ALL[0] is the rifle, added first. Pointers are compared, so the loaded slot must hold the
    // registry's own object and not an equal copy.
    EXPECT_EQ(GameState::profile->equippedWeapons->GetEquippedWeapon(1), WeaponManager::ALL[0]);
    EXPECT_EQ(GameState::profile->lootboxes->lootboxSlots[0]->UpdateStatus(),
              LootboxSlotStatus::UnlockingInProgress);
}

} // namespace Grimward::Testing
