/*
 * Drives the weapon-picking screens directly and checks what they show and what they change: tile
 * selection, labels, active flags, inventory amounts and equipped weapons. Battle preparation
 * tests go through Open, which shows the screen for a level and steps two frames; StartBattle then
 * reports back through a callback that records the chosen weapons and counts the starts. The slot
 * picker, the loadout and the starting-weapon chooser are exercised on their own, without that
 * helper. Owned weapons are set up before a screen is shown, since the tiles and cards under test
 * come from them.
 */
#include "tests/arsenal/ui/ArsenalUiFixture.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/ui/SelectStartingWeapon.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/ui/WeaponSelectionScrn.h"
#include "game/arsenal/ui/WeaponsList.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "game/ui/ItemUI.h"

namespace Grimward::Testing {
namespace {

class WeaponSelectionTest : public ArsenalUiTest {
protected:
    WeaponSelectionScrn& Prepare() { return *UI::PrepareToBattleAlt; }
    // With no tags the level restricts nothing, so a weapon of either damage type can be selected.
    static std::shared_ptr<Level> MakeLevel(std::vector<WeaponTag> tags = {}) {
        auto level = std::make_shared<Level>("CA1L2", 0.0f, 1.0f, RoomSpeciesList(1));
        level->requiredWeaponsTags = std::move(tags);
        return level;
    }
    // The callback captures this, so it must not run after the test object is gone. Each start
    // replaces handed but adds to starts, which keeps counting across several openings in one
    // test.
    void Open(std::shared_ptr<Level> level, std::vector<std::shared_ptr<Weapon>> used = {}) {
        Prepare().Show(std::move(level), std::move(used), [this](std::vector<std::shared_ptr<Weapon>> w) {
            handed = w;
            ++starts;
        });
        // Callers read tiles or press start as soon as Open returns, so the frames are stepped
        // here.
        StepFrames(2);
    }
    // The pointers are borrowed from the collection, so fetch them again after another Open
    // instead of keeping them.
    static std::vector<WeaponSelectionSlot*> Tiles(WeaponSelectionSlotCollection& c) {
        std::vector<WeaponSelectionSlot*> tiles;
        for (auto& t : c.slots) tiles.push_back(t.get());
        return tiles;
    }
    std::vector<std::shared_ptr<Weapon>> handed;
    int starts = 0;
};

TEST_F(WeaponSelectionTest, TagButtonsAreMadeOnceAndTilesFollowTheRegistry) {
    auto pistol = Add(ItemType::w_pistol01);
    Open(MakeLevel());
    // The same count is expected after the second opening; a screen that appended its buttons
    // again would fail there.
    EXPECT_EQ(Prepare().tagButtons().size(), 23u);
    EXPECT_EQ(Prepare().firstCollection->slots.size(), 1u);
    EXPECT_EQ(Prepare().firstCollection->selectedWeapon(), pistol);
    EXPECT_EQ(Prepare().secondCollection->selectedWeapon(), nullptr);

    // Acquired and dismantled since the first opening: the tiles follow, the buttons stay.
    auto second = Add(ItemType::w_pistol01);
    // One weapon is added and one removed, so the tile count is 1 before and after. Only the check
    // on which weapon the tile holds can expose a stale tile.
    WeaponManager::RemoveWeapon(pistol);
    Open(MakeLevel());
    EXPECT_EQ(Prepare().tagButtons().size(), 23u);
    ASSERT_EQ(Prepare().firstCollection->slots.size(), 1u);
    EXPECT_EQ(Prepare().firstCollection->slots[0]->weapon(), second);
}

TEST_F(WeaponSelectionTest, RequiredTagsAndUsedWeaponsMarkTiles) {
    auto pistol = Add(ItemType::w_pistol01); // Impact
    auto rifle = Add(ItemType::w_assault01); // Puncture
    auto heavy = Add(ItemType::w_heavy01);   // Impact
    auto sniper = Add(ItemType::w_sniper01); // Slash
    // The sniper is the stronger special, yet power must not get it selected: it lacks the
    // required tag.
    SetPower(*heavy, 10);
    SetPower(*sniper, 50);
    // Impact admits the pistol and the heavy, and the heavy is also passed as used, which leaves
    // the pistol as the only selectable weapon.
    Open(MakeLevel({WeaponTag::Impact}), {heavy});
    EXPECT_EQ(Prepare().firstCollection->selectedWeapon(), pistol);
    EXPECT_EQ(Prepare().secondCollection->selectedWeapon(), nullptr); // the rifle lacks Impact
    EXPECT_EQ(Prepare().secondCollection->slots[0]->powerLabel->text, "NOT AVAILABLE");
    // Both specials are out: one lacks the tag, the other was used; requirement-met tiles lead.
    EXPECT_EQ(Prepare().thirdCollection->selectedWeapon(), nullptr);
    // The heavy does carry Impact, so a false requirementsMet here shows that being used also
    // counts as not met. Such tiles stay visible instead of being hidden.
    for (auto* tile : Tiles(*Prepare().thirdCollection)) {
        EXPECT_FALSE(tile->requirementsMet);
        EXPECT_TRUE(tile->gameObject()->activeSelf());
    }
    // Looked up by weapon, not by index, so the check does not depend on tile order.
    WeaponSelectionSlot* heavyTile = nullptr;
    for (auto* tile : Tiles(*Prepare().thirdCollection))
        if (tile->weapon() == heavy) heavyTile = tile;
    ASSERT_NE(heavyTile, nullptr);
    EXPECT_EQ(heavyTile->powerLabel->text, "ALREADY USED");

    // A null position is handed on as null; the battle needs at least one weapon.
    Prepare().StartBattle();
    ASSERT_EQ(starts, 1);
    EXPECT_EQ(handed, (std::vector<std::shared_ptr<Weapon>>{pistol, nullptr, nullptr}));
    (void)rifle;
}

TEST_F(WeaponSelectionTest, FiltersSelectTheFirstVisibleTile) {
    auto pistol = Add(ItemType::w_pistol01);
    auto rifle = Add(ItemType::w_assault01);
    Open(MakeLevel());
    // The filter hides the pistol's tile, and a collection with no visible tile loses its
    // selection. Resetting must bring the pistol back without a tap.
    Prepare().SetFilter(WeaponTag::Assault_Rifle);
    EXPECT_EQ(Prepare().filterButtonLabel->text, "ASSAULT_RIFLE");
    EXPECT_FALSE(Prepare().firstCollection->slots[0]->gameObject()->activeSelf());
    EXPECT_EQ(Prepare().firstCollection->selectedWeapon(), nullptr);
    EXPECT_EQ(Prepare().secondCollection->selectedWeapon(), rifle);
    Prepare().ResetFilter();
    EXPECT_EQ(Prepare().filterButtonLabel->text, "FILTER");
    EXPECT_EQ(Prepare().firstCollection->selectedWeapon(), pistol);
}

TEST_F(WeaponSelectionTest, StartNeedsAWeaponAndThePrice) {
    Open(MakeLevel());
    Prepare().StartBattle();
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(ToastShows(WeaponSelectionScrn::kNoWeaponMessage));

    Add(ItemType::w_pistol01);
    auto level = MakeLevel();
    level->requiredEnergy = std::make_shared<Price>(Item(ItemType::redEnergy, 2));
    // Adds the difference to reach exactly 1 whatever the profile held: with 5 in stock this adds
    // -4. That is one short of the price of 2.
    inventory().Add(ItemType::redEnergy, 1 - inventory().AmountOf(ItemType::redEnergy));
    Open(level);
    Prepare().StartBattle();
    EXPECT_EQ(starts, 0);
    // A refused start must not take a partial payment.
    EXPECT_EQ(inventory().AmountOf(ItemType::redEnergy), 1);
    // Now 1 + 2 = 3 covers the price and 3 - 2 leaves 1. The balance matches the one after the
    // refusal, so the starts count is what tells the two apart. The screen is not reopened in
    // between.
    inventory().Add(ItemType::redEnergy, 2);
    Prepare().StartBattle();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(inventory().AmountOf(ItemType::redEnergy), 1);
}

TEST_F(WeaponSelectionTest, SlotSelectionListsOneSlotTypeAndHandsTheTappedWeapon) {
    Add(ItemType::w_pistol01);
    auto rifle = Add(ItemType::w_assault01);
    std::shared_ptr<Weapon> picked;
    UI::WeaponSelection->Show(WeaponTag::Primary, [&](std::shared_ptr<Weapon> w) { picked = w; });
    StepFrames(2);
    EXPECT_EQ(UI::WeaponSelection->subtitle->text, "Select <color=lime>Primary</color> weapon");
    auto cards = UI::WeaponSelection->weaponList->displayed();
    // The pistol is owned too but is a sidearm, so a second card would mean the slot type was
    // ignored. The assertion also guards cards[0] below.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(UI::WeaponSelection->noWeapon->activeSelf());
    UI::WeaponSelection->WeaponCardSelected(cards[0]);
    EXPECT_EQ(picked, rifle);

    // No special owned: the picker says so instead of opening blank.
    UI::WeaponSelection->Show(WeaponTag::Special, [](std::shared_ptr<Weapon>) {});
    StepFrames(2);
    EXPECT_TRUE(UI::WeaponSelection->weaponList->displayed().empty());
    // Checks the hierarchy and not just the object's own flag, because an inactive parent would
    // still hide the message.
    EXPECT_TRUE(UI::WeaponSelection->noWeapon->activeInHierarchy());
}

// A run leaves its weapons in the loadout in its own order (rifle first, pistol second): each slot
// still shows the weapon of its own type, and clearing one clears that weapon.
TEST_F(WeaponSelectionTest, LoadoutSlotsShowTheirOwnTypeAfterARun) {
    auto pistol = Add(ItemType::w_pistol01);
    auto rifle = Add(ItemType::w_assault01);
    EquippedWeapons& equipped = *GameState::profile->equippedWeapons;
    const std::shared_ptr<Weapon> run[] = {rifle, pistol};
    equipped.SetLastEquiped(run);
    EquippedWeaponsScreen& loadout = *UI::EquippedWeapons;
    loadout.Show();
    StepFrames(2);
    // The rifle sits at index 0 of the run, so a slot that looked up its weapon by position would
    // show the rifle here.
    EXPECT_EQ(loadout.slot1->slotWeapon(), pistol) << "SIDEARM";
    EXPECT_EQ(loadout.slot2->slotWeapon(), rifle) << "PRIMARY";
    EXPECT_EQ(loadout.slot3->slotWeapon(), nullptr) << "SPECIAL";
    // Removal by position would drop the rifle instead, hence the checks on both weapons
    // afterwards.
    loadout.slot1->RemoveSlotWeapon();
    EXPECT_FALSE(equipped.IsWeaponEquipped(pistol));
    EXPECT_TRUE(equipped.IsWeaponEquipped(rifle));
    EXPECT_EQ(loadout.slot2->slotWeapon(), rifle);
}

TEST_F(WeaponSelectionTest, LoadoutSlotLabels) {
    EquippedWeaponsScreen& loadout = *UI::EquippedWeapons;
    auto pistol = Add(ItemType::w_pistol01);
    loadout.Show();
    StepFrames(2);
    // No sidearm equipped, one owned: tap to equip. No special owned at all: none available.
    EXPECT_TRUE(loadout.slot1->tapToEquip->gameObject()->activeSelf());
    EXPECT_FALSE(loadout.slot1->removeButton->activeSelf());
    EXPECT_TRUE(loadout.slot3->noWeaponAvailable->gameObject()->activeSelf());
    // Owning the pistol adds nothing to the total; it is not equipped yet.
    EXPECT_EQ(loadout.power->text, "0");
    loadout.slot1->EquipSlot(pistol);
    EXPECT_EQ(GameState::profile->equippedWeapons->GetEquippedWeapon(WeaponTag::Sidearm), pistol);
    // The slot is refreshed explicitly after equipping, before its card and remove button are
    // checked.
    loadout.slot1->UpdateVisuals();
    EXPECT_TRUE(loadout.slot1->weaponCard->gameObject()->activeSelf());
    EXPECT_TRUE(loadout.slot1->removeButton->activeSelf());
    EXPECT_FALSE(loadout.skillTreeButton->interactable());
}

TEST_F(WeaponSelectionTest, StartingWeaponGrantsOneWeaponAndEquipsIt) {
    GameObject* go = GameObject::Create("Starting", canvas->transform());
    go->AddComponent<RectTransform>();
    auto* chooser = go->AddComponent<SelectStartingWeapon>();
    ItemsCollection offer;
    offer.Add(Item(ItemType::w_pistol01, 1));
    offer.Add(Item(ItemType::w_assault01, 1));
    chooser->Init(offer);
    // The index follows the order of the offer: 0 is the pistol, 1 the assault rifle. Selecting
    // comes before confirming with WeaponPicked.
    chooser->WeaponSelected(1);
    chooser->WeaponPicked();
    // A size of 1 proves the pistol that was offered but not chosen was not granted, and makes
    // ALL[0] valid to read.
    ASSERT_EQ(WeaponManager::ALL.size(), 1u);
    EXPECT_EQ(WeaponManager::ALL[0]->shardsType, ItemType::w_assault01);
    // The test never equips anything itself, so the chooser must have put the new weapon in the
    // Primary slot.
    EXPECT_EQ(GameState::profile->equippedWeapons->GetEquippedWeapon(WeaponTag::Primary),
              WeaponManager::ALL[0]);
}

} // namespace
} // namespace Grimward::Testing
