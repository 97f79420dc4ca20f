// End to end through the real root: the hub's LOADOUT and ARMORY with the story's three weapons.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/ArmoryScreenFilterToggle.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/missions/Level.h"
#include "game/ui/MainMenuButton.h"

#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

class ArsenalEndToEnd : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        for (ItemType type : {ItemType::w_pistol01, ItemType::w_assault01, ItemType::w_sniper01}) {
            auto weapon = WeaponManager::AddWeapon(type);
            ASSERT_NE(weapon, nullptr);
            GameState::profile->equippedWeapons->EquipWeapon(weapon);
        }
        Inventory().Add(ItemType::credits, 1000000);
        Inventory().Add(ItemType::weaponXP, 100000);
        Inventory().Add(ItemType::metal, 1000);
    }

    static std::shared_ptr<Weapon> Owned(ItemType type) { return WeaponManager::GetWeapon(type); }
    static EquippedWeaponsScreen& Loadout() { return *UI::EquippedWeapons; }
    static int Power() { return std::stoi(Loadout().power->text); }
    static WeaponCard* CardOf(WeaponsList& list, ItemType type) {
        for (WeaponCard* card : list.displayed())
            if (card->weapon()->shardsType == type) return card;
        return nullptr;
    }
    static MainMenuButton* MenuEntry(const std::string& label) {
        for (auto& button : UI::MainMenu->buttons)
            if (button && button->label && button->label->text == label) return button.get();
        return nullptr;
    }
};

TEST_F(ArsenalEndToEnd, LoadoutSlotPickedThroughTheSelectionAndArmoryListsEveryWeapon) {
    Tap(*UI::Main->characterButton);
    StepSeconds(0.5);
    ASSERT_TRUE(Loadout().isCurrent());
    Shot("loadout");
    const int fullPower = Power();
    const auto rifle = Owned(ItemType::w_assault01);
    EXPECT_EQ(fullPower,
              static_cast<int>(std::lround(GameState::profile->equippedWeapons->GetEquippedWeaponsPower())));

    // Clear the primary slot: its card and clear button go, the total waits for the next opening.
    EquippedWeaponsScreenSlot& primary = *Loadout().slot2;
    Tap(*primary.removeButton->GetComponent<RectTransform>());
    EXPECT_EQ(GameState::profile->equippedWeapons->GetEquippedWeapon(WeaponTag::Primary), nullptr);
    EXPECT_FALSE(primary.weaponCard->gameObject()->activeSelf());
    EXPECT_TRUE(primary.tapToEquip->gameObject()->activeSelf());
    EXPECT_EQ(Power(), fullPower);

    // The empty slot opens the selection of primaries; the rifle goes into the slot.
    Tap(primary);
    StepSeconds(0.5);
    ASSERT_TRUE(UI::WeaponSelection->isCurrent());
    EXPECT_EQ(UI::WeaponSelection->subtitle->text, "Select <color=lime>Primary</color> weapon");
    Shot("weapon_selection");
    WeaponCard* rifleCard = CardOf(*UI::WeaponSelection->weaponList, ItemType::w_assault01);
    ASSERT_NE(rifleCard, nullptr);
    EXPECT_EQ(UI::WeaponSelection->weaponList->displayed().size(), 1u);
    Tap(*rifleCard);
    StepSeconds(0.5);
    ASSERT_TRUE(Loadout().isCurrent());
    EXPECT_EQ(GameState::profile->equippedWeapons->GetEquippedWeapon(WeaponTag::Primary), rifle);
    EXPECT_TRUE(primary.weaponCard->gameObject()->activeSelf());
    EXPECT_EQ(Power(), fullPower);

    // A level-up of the rifle shows on its card and in the total when the loadout is next shown.
    const int levelBefore = rifle->level.level();
    constexpr int kUpgrades = 4;
    for (int i = 0; i < kUpgrades; ++i) ASSERT_TRUE(rifle->Upgrade());
    Loadout().Back();
    StepSeconds(0.5);
    Tap(*UI::Main->characterButton);
    StepSeconds(0.5);
    ASSERT_TRUE(Loadout().isCurrent());
    EXPECT_EQ(primary.weaponCard->level->text, "LV " + std::to_string(levelBefore + kUpgrades));
    EXPECT_GT(Power(), fullPower);

    // The bottom menu's ARMORY lists every owned weapon.
    MainMenuButton* armoryEntry = MenuEntry("ARMORY");
    ASSERT_NE(armoryEntry, nullptr);
    Loadout().Back();
    StepSeconds(0.5);
    Tap(*armoryEntry);
    StepSeconds(0.5);
    auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get());
    ASSERT_TRUE(armory && armory->isCurrent());
    const auto cards = armory->allList->displayed();
    ASSERT_EQ(cards.size(), 3u);
    for (WeaponCard* card : cards) EXPECT_TRUE(card->gameObject()->activeInHierarchy());
    Shot("armory");
    armory->toggles[3]->OnTap();
    Shot("armory_filtered");
    armory->TurnOnWiki(true);
    Shot("armory_encyclopaedia");
    armory->TurnOnArmory(true);

    // The pre-battle selection of a mission, as the world map opens it.
    auto level = std::make_shared<Level>("CA1L3", 0.0f, 1.0f, RoomSpeciesList(1));
    UI::PrepareToBattleAlt->Show(level);
    StepSeconds(0.5);
    ASSERT_TRUE(UI::PrepareToBattleAlt->isCurrent());
    Shot("prepare_to_battle");
    UI::PrepareToBattleAlt->Back();
    StepSeconds(0.5);

    // After a restart the loadout and the level hold.
    StepFrames(2);
    Reset();
    Boot();
    auto restored = GameState::profile->equippedWeapons->GetEquippedWeapon(WeaponTag::Primary);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->shardsType, ItemType::w_assault01);
    EXPECT_EQ(restored->level.level(), levelBefore + kUpgrades);
}

} // namespace
} // namespace Grimward::Testing
