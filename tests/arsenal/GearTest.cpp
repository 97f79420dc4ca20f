// The dormant gear feature on test-only tables: loading, the crafting plan, slots and tiers.
#include "tests/arsenal/ArsenalTestEnv.h"

#include "game/arsenal/GearLoader.h"
#include "game/arsenal/GearManager.h"
#include "game/arsenal/WeaponGearLoader.h"
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/foundation/ItemManager.h"

namespace Grimward::Testing {
namespace {

// Stand-in item types for gear: the game ships none.
constexpr ItemType kScrew = ItemType::argent1, kPlate = ItemType::argent2, kScope = ItemType::argent3,
                   kCore = ItemType::argent4;

constexpr const char* kTable = "Gear,UID,Min level,Credits,Ingredient 1,Amount 1,Ingredient 2,Amount 2\n"
                               "Screw,argent1,,none,,,,\n"
                               "Plate,argent2,0,50,Screw,2,,\n"
                               "Scope,argent3,10,200,Plate,3,Screw,1\n"
                               "Core,argent4,5,100,Lens,1,Screw,1\n";

class GearTest : public ArsenalTest {
protected:
    void SetUp() override {
        ArsenalTest::SetUp();
        manager = std::make_shared<GearManager>(GearLoader::Parse(CSVReader::ReadText(kTable)));
    }
    ItemManager& Inventory() { return *GameState::profile->inventory; }
    std::shared_ptr<GearManager> manager;
};

TEST_F(GearTest, TableGivesGearsRecipesAndLevels) {
    ASSERT_EQ(manager->gears.size(), 4u);
    const auto scope = manager->GetGearByName("Scope");
    ASSERT_TRUE(scope && scope->recipe);
    EXPECT_EQ(scope->minWeaponLevel, 10);
    EXPECT_EQ(scope->recipe->credits, Item(ItemType::credits, 200));
    ASSERT_EQ(scope->recipe->components.size(), 2u);
    EXPECT_EQ(scope->recipe->components[0].first->name, "Plate");
    EXPECT_EQ(scope->recipe->components[0].second, 3);
    EXPECT_FALSE(manager->Craftable(*manager->GetGearByType(kScrew)));
    EXPECT_EQ(manager->GetGearByName("Screw")->minWeaponLevel, 0);
    // An unknown ingredient is skipped with a log line; the rest of the recipe stands.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Wrong name Lens in a recipe"));
    EXPECT_EQ(manager->GetGearByType(kCore)->recipe->components.size(), 1u);
    EXPECT_EQ(manager->GetGearByName("Nothing"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Gear Nothing not found! Ths error is CRITICAL"));
}

TEST_F(GearTest, ThePlanCraftsMissingIngredientsFromTheirRecipes) {
    struct Case {
        int screws, plates;
        bool available;
        int screwsLeft, platesLeft;
    };
    // A scope takes 3 plates and a screw; a missing plate is made of 2 screws.
    const Case cases[] = {
        {1, 3, true, 0, 0},  // everything held
        {5, 1, true, 0, 0},  // one plate held, two crafted from four screws
        {4, 1, false, 4, 1}, // one screw short
        {0, 0, false, 0, 0},
    };
    const auto scope = manager->GetGearByType(kScope);
    for (const Case& c : cases) {
        Inventory().Remove(kScrew, Inventory().AmountOf(kScrew));
        Inventory().Remove(kPlate, Inventory().AmountOf(kPlate));
        Inventory().Remove(kScope, Inventory().AmountOf(kScope));
        Inventory().Add(kScrew, c.screws);
        Inventory().Add(kPlate, c.plates);
        const int credits = Inventory().AmountOf(ItemType::credits);
        EXPECT_EQ(manager->CraftAvailable(*scope), c.available) << c.screws << " " << c.plates;
        // Asking changes nothing.
        EXPECT_EQ(Inventory().AmountOf(kScrew), c.screws);
        EXPECT_EQ(Inventory().AmountOf(kPlate), c.plates);
        manager->Craft(*scope);
        EXPECT_EQ(Inventory().AmountOf(kScope), c.available ? 1 : 0);
        EXPECT_EQ(Inventory().AmountOf(kScrew), c.screwsLeft) << c.screws << " " << c.plates;
        EXPECT_EQ(Inventory().AmountOf(kPlate), c.platesLeft) << c.screws << " " << c.plates;
        EXPECT_EQ(Inventory().AmountOf(ItemType::credits), credits); // crafting charges no credits
    }
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Craft Failed! This error is CRITICAL!"));
    // An ingredient without a recipe cannot be made up for.
    EXPECT_FALSE(manager->CraftAvailable(*manager->GetGearByType(kScrew)));
}

TEST_F(GearTest, SlotsTiersAndSums) {
    // Two whole tiers of plates and screws; the seventh-to-last cell of a ragged column is dropped.
    std::string table = "w_assault01\n";
    for (int i = 0; i < 13; ++i) table += (i % 2 ? "Screw\n" : "Plate\n");
    const auto weapons = WeaponGearLoader::Parse(CSVReader::ReadColumnsText(table), *manager);
    ASSERT_EQ(weapons.count("w_assault01"), 1u);
    WeaponGears& gears = *weapons.at("w_assault01");
    ASSERT_EQ(gears.gearSlots.size(), 2u);
    EXPECT_TRUE(log().Contains("gears past the last whole tier are left out"));

    // Equipping without the gear held leaves the slot empty.
    gears.EquipSlot(0);
    EXPECT_FALSE(gears.GetSlot(0)->equipped());
    Inventory().Add(kPlate, 3);
    Inventory().Add(kScrew, 3);
    for (int id = 0; id < WeaponGears::kSlots; ++id) gears.EquipSlot(id);
    EXPECT_EQ(gears.damage(), 6);
    ASSERT_TRUE(gears.upgradeAvailable());
    gears.UpgradeTier();
    EXPECT_EQ(gears.tier(), 1);
    EXPECT_FALSE(gears.upgradeAvailable());
    Inventory().Add(kPlate, 1);
    gears.EquipSlot(0);
    // Sums count the fitted slots of every tier.
    EXPECT_EQ(gears.damage(), 7);
    EXPECT_EQ(gears.critChance(), 7);
    // Past the table's last tier a weapon has no slots.
    for (int id = 1; id < WeaponGears::kSlots; ++id) {
        Inventory().Add(gears.GetSlot(id)->gear->gearType, 1);
        gears.EquipSlot(id);
    }
    gears.UpgradeTier();
    EXPECT_EQ(gears.tier(), 2);
    EXPECT_EQ(gears.currentTierSlots(), nullptr);
    EXPECT_EQ(gears.GetSlot(0), nullptr);
    EXPECT_FALSE(gears.upgradeAvailable());
}

TEST(WeaponSlotScreenText, HeldAgainstRequired) {
    EXPECT_EQ(WeaponSlotScreen::AmountText(1, 3), "<color=red>1</color>/3");
    EXPECT_EQ(WeaponSlotScreen::AmountText(3, 3), "3/3");
}

} // namespace
} // namespace Grimward::Testing
