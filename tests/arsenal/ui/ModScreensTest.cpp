// The weapon page's mods section through the real root: slot markers, the shape filter, set lines,
// fitting and unfitting under the inventory's limit, and the upgrade popup.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ui/InventoryModUI.h"
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ui/ModSlotUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

// Runs against the booted root, so its static helpers reach the live singletons: Mods() is the
// profile's inventory, Section() the mods part of the one weapon page. A typical test puts mods
// into the inventory or onto the rifle, calls OpenMods(), then works the slot toggles and handlers
// and reads the widgets back.
class ModScreens : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    }
    static ModInventory& Mods() { return *GameState::profile->modInventory; }
    static ModEquipmentUI& Section() { return *UI::WeaponUpgrade->modManager; }
    // Only shape, level and set are fixed here; the stats stay as the factory generated them, so a
    // test must compare those with the mod itself and not with literals. The set is picked from
    // the factory's shared list, and a type missing from that list leaves the generated set in
    // place.
    static std::shared_ptr<Mod> MakeMod(ModShape shape, WeaponStatType set = WeaponStatType::Damage,
                                        int level = 0) {
        auto mod = GameState::Mods->GenerateMod();
        mod->shape = shape;
        mod->level = level;
        for (const auto& shared : GameState::Mods->modSets)
            if (shared->type == set) mod->set = shared;
        return mod;
    }
    void OpenMods() {
        UI::WeaponUpgrade->Show(rifle);
        // The page needs time to become the current screen before its tabs are used; the check
        // below fails if half a second was not enough.
        StepSeconds(0.5);
        ASSERT_TRUE(UI::WeaponUpgrade->isCurrent());
        UI::WeaponUpgrade->tabToggles[3]->SetIsOn(true);
    }
    // Indexes by the enum's value, so modSlots must be kept in the order of ModShape.
    static ModSlotUI& Slot(ModShape shape) { return *Section().modSlots[size_t(shape)]; }
    static int ShownEntries() {
        int n = 0;
        // Filtered-out entries stay in content and are merely inactive, so its size says nothing
        // about what is shown. Null entries are skipped as well.
        for (const auto& entry : Section().Inventory->content)
            if (entry && entry->gameObject()->activeSelf()) ++n;
        return n;
    }

    std::shared_ptr<Weapon> rifle;
};

TEST_F(ModScreens, SlotMarkersFollowTheInventory) {
    auto circle = MakeMod(ModShape::Circle);
    Mods().Add(circle);
    OpenMods();
    EXPECT_TRUE(Slot(ModShape::Circle).EquipAvailable->activeSelf());
    EXPECT_FALSE(Slot(ModShape::Square).EquipAvailable->activeSelf());
    Section().OnEquipPressed(circle);
    EXPECT_FALSE(Slot(ModShape::Circle).EquipAvailable->activeSelf());
    EXPECT_TRUE(Slot(ModShape::Circle).ModUI->gameObject()->activeSelf());
    // Levels are stored from 0 and shown from 1: MakeMod's default level 0 reads "lvl 1".
    EXPECT_EQ(Slot(ModShape::Circle).ModUI->Level->text, "lvl 1");
    // Fitting moves the mod out of the inventory, so the single mod added above leaves it empty.
    EXPECT_EQ(Mods().Count(), 0);
}

TEST_F(ModScreens, ShapeFilterClearsAForeignSelectionAndNewModsShowAnyway) {
    for (ModShape shape : {ModShape::Square, ModShape::Square, ModShape::Arrow}) Mods().Add(MakeMod(shape));
    OpenMods();
    // Switching a slot on opens mod management and filters the list to that slot's shape: one
    // arrow out of three mods.
    Slot(ModShape::Arrow).toggle()->SetIsOn(true);
    EXPECT_TRUE(Section().screenInitialized);
    EXPECT_TRUE(Section().Inventory->gameObject()->activeSelf());
    EXPECT_EQ(ShownEntries(), 1);
    EXPECT_EQ(UI::WeaponUpgrade->statsInfoPanel->Title->text, "STATS");
    // Index 2 is the arrow because entries follow the order in which the mods were added: square,
    // square, arrow.
    Section().Inventory->content[2]->toggle()->SetIsOn(true);
    EXPECT_EQ(Section().Inventory->selectedMod()->shape, ModShape::Arrow);
    EXPECT_EQ(UI::WeaponUpgrade->statsInfoPanel->Title->text, WeaponStatsPanelUI::kTitleAfterMod);
    Slot(ModShape::Square).toggle()->SetIsOn(true);
    // The selected arrow does not fit the square filter, so changing the filter drops the
    // selection and leaves the two squares listed.
    EXPECT_EQ(Section().Inventory->selectedMod(), nullptr);
    EXPECT_EQ(ShownEntries(), 2);
    Mods().Add(MakeMod(ModShape::Cross));
    // The square filter is still on, yet the new cross gets a visible entry: 2 squares + 1 cross =
    // 3.
    EXPECT_EQ(ShownEntries(), 3);
    Shot("weapon_page_mod_management");
    // Closing mod management shows the page's own controls again.
    Section().Close();
    EXPECT_FALSE(Section().screenInitialized);
    EXPECT_FALSE(Section().Inventory->gameObject()->activeSelf());
}

TEST_F(ModScreens, SetLines) {
    struct Case {
        std::vector<WeaponStatType> sets;
        const char* line;
    };
    // Four mods of one set earn a single bonus, two pairs earn one bonus each even when the pair
    // is not adjacent, and a lone mod gives an empty string without the "SETS:" prefix.
    const Case cases[] = {
        {{WeaponStatType::Damage, WeaponStatType::Damage, WeaponStatType::Damage, WeaponStatType::Damage},
         "SETS:<COLOR=CYAN> +10% DAMAGE;</COLOR>"},
        {{WeaponStatType::Slash, WeaponStatType::Impact, WeaponStatType::Impact, WeaponStatType::Slash},
         "SETS:<COLOR=CYAN> +15% SLASH; +15% IMPACT;</COLOR>"},
        {{WeaponStatType::Damage}, ""},
    };
    for (const Case& c : cases) {
        ModList mods;
        int shape = 0;
        // Counting the shape up gives each mod of a case its own shape, as on a weapon with one
        // slot per shape.
        for (WeaponStatType set : c.sets) mods.push_back(MakeMod(static_cast<ModShape>(shape++), set));
        EXPECT_EQ(ModEquipmentUI::SetsLine(mods), c.line);
    }
}

TEST_F(ModScreens, ALevelFourteenModAndUnfittingIntoAFullInventory) {
    auto top = MakeMod(ModShape::Diamond, WeaponStatType::Damage, ModFactory::modLevelCap);
    // Fitted straight on the weapon before the page opens, so the page has to pick up a mod that
    // never passed through its own handlers.
    ASSERT_TRUE(rifle->EquipMod(top));
    OpenMods();
    EXPECT_EQ(Slot(ModShape::Diamond).ModUI->Level->text, "lvl 15");
    Slot(ModShape::Diamond).toggle()->SetIsOn(true);
    EXPECT_EQ(Section().equippedMod(), top);
    Section().OnUpgradeEquippedModPressed();
    UpgradeModPopupUI& popup = *Section().upgradeModPopup;
    ASSERT_TRUE(popup.gameObject()->activeSelf());
    // At the level cap there is nothing left to buy: the popup still opens, but with its button
    // dead and its cost hidden.
    EXPECT_FALSE(popup.UpgradeButton->interactable());
    EXPECT_FALSE(popup.upgradeCost->gameObject()->activeSelf());
    // Whether the generated mod has secondary stats is not fixed, so the expected text is chosen
    // from the mod.
    EXPECT_EQ(popup.secondaryStat->text, top->secondaryStats.empty() ? UpgradeModPopupUI::kNoSecondaries
                                                                     : ModInfoPanelUI::SecondaryLabels(*top));
    popup.Close();

    while (!Mods().full()) Mods().mods.push_back(MakeMod(ModShape::Square)); // no list entries
    // Cleared first so that the check below can only be met by a message from this removal.
    UI::ShortMessage->label->text.clear();
    Section().OnRemovePressed();
    EXPECT_EQ(UI::ShortMessage->label->text, "unsuccessful");
    // A refused removal must not lose the mod: it stays on the rifle and its slot still shows it.
    EXPECT_EQ(rifle->mods.size(), 1u);
    EXPECT_TRUE(Slot(ModShape::Diamond).ModUI->gameObject()->activeSelf());
}

// Uses plain TEST because these formatters are static and work on values alone, without a booted
// root.
TEST(ModTexts, Formats) {
    // Percentages keep at least one decimal and drop a trailing zero beyond it: 1 gives "1.0", 2.5
    // stays "2.5", 2.46 keeps both digits.
    EXPECT_EQ(ModUI::Percent(1), "1.0");
    EXPECT_EQ(ModUI::Percent(2.46f), "2.46");
    EXPECT_EQ(ModUI::Percent(2.5f), "2.5");
    EXPECT_EQ(ModUI::SetCode(WeaponStatType::CritDamage), "!!");
    EXPECT_EQ(ModUI::StatLabel(WeaponStatType::FireRate), "FIRERATE");
    Mod mod;
    mod.primaryStat = {WeaponStatType::CritChance, 3.5f};
    mod.secondaryStats = {{WeaponStatType::Ammo, 2}, {WeaponStatType::Range, 1.25f}};
    EXPECT_EQ(ModInfoPanelUI::PrimaryLine(mod), "CRITCHANCE +3.5%");
    // Each label and each value ends in a newline, the last included, so the two texts pair up
    // line by line.
    EXPECT_EQ(ModInfoPanelUI::SecondaryLabels(mod), "AMMO\nRANGE\n");
    EXPECT_EQ(ModInfoPanelUI::SecondaryValues(mod), "+2.0%\n+1.25%\n");
}

} // namespace
} // namespace Grimward::Testing
