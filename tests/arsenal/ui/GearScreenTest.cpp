// The gear slot screen (UI.WeaponSlot) through the real root, on a test-only gear table: a slot widget
// opens it, an ingredient opens it one level deeper and Back returns, crafting and fitting from the
// screen, the level requirement and the way to find a gear nobody can craft.
#include "tests/arsenal/ui/RootFixture.h"

#include "game/arsenal/Gear.h"
#include "game/arsenal/GearLoader.h"
#include "game/arsenal/GearManager.h"
#include "game/arsenal/GearSlot.h"
#include "game/arsenal/WeaponGears.h"
#include "game/arsenal/ui/GearSlotUI.h"
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/foundation/CSVReader.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIKit.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward::Testing {
namespace {

// Stand-in item types for gear: the game ships none.
constexpr ItemType kScrew = ItemType::argent1, kPlate = ItemType::argent2, kScope = ItemType::argent3,
                   kCore = ItemType::argent4;

constexpr const char* kTable = "Gear,UID,Min level,Credits,Ingredient 1,Amount 1,Ingredient 2,Amount 2\n"
                               "Screw,argent1,,none,,,,\n"
                               "Plate,argent2,0,50,Screw,2,,\n"
                               "Scope,argent3,1,200,Plate,3,Screw,1\n"
                               "Core,argent4,20,300,Scope,1,Plate,1\n";

class GearScreen : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        GameState::GearManager =
            std::make_shared<GearManager>(GearLoader::Parse(CSVReader::ReadText(kTable)));
        weapon = WeaponManager::AddWeapon(ItemType::w_assault01);
        WeaponGears::Tier tier;
        const char* names[] = {"Scope", "Core", "Screw", "Plate", "Plate", "Plate"};
        for (int i = 0; i < WeaponGears::kSlots; ++i)
            tier[size_t(i)] = std::make_shared<GearSlot>(GameState::GearManager->GetGearByName(names[i]));
        weapon->gears = std::make_shared<WeaponGears>(std::vector<WeaponGears::Tier>{tier});
        for (int i = 0; i < 3; ++i) widgets.push_back(Widget(i));
        StepFrames(1); // the widgets bind their taps when they start
    }
    void TearDown() override {
        GameState::GearManager = nullptr;
        RootTest::TearDown();
    }

    // A slot widget on the hub, as a weapon screen would place it.
    GearSlotUI* Widget(int id) {
        using namespace UIKit;
        Image* plate = Panel("GearSlot" + std::to_string(id), UI::Main->transform(),
                             At({0.5f, 0.5f}, {-300 + 300 * float(id), 0}, {200, 200}), Palette::Panel);
        plate->gameObject()->AddComponent<Button>()->targetGraphic = plate;
        auto* widget = plate->gameObject()->AddComponent<GearSlotUI>();
        widget->id = id;
        widget->gearImage = Icon(plate->transform(), Fill(20), nullptr);
        widget->equipable = Label("Equipable", plate->transform(), Fill(), "+", 40)->gameObject();
        widget->levelRestricted = Label("Restricted", plate->transform(), Fill(), "LV", 40)->gameObject();
        widget->Init(weapon);
        return widget;
    }
    static WeaponSlotScreen& Screen() { return *UI::WeaponSlot; }
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    std::shared_ptr<Weapon> weapon;
    std::vector<GearSlotUI*> widgets;
};

TEST_F(GearScreen, CraftFromTheScreenThroughAnIngredientAndFit) {
    Inventory().Add(kScrew, 7);
    Inventory().Add(kPlate, 1);
    widgets[0]->UpdateVisuals();
    EXPECT_TRUE(widgets[0]->equipable->activeSelf()); // not held, but it can be crafted
    Tap(*widgets[0]);
    StepSeconds(0.5);
    ASSERT_TRUE(Screen().isCurrent());
    EXPECT_EQ(Screen().itemName->text, "Scope");
    EXPECT_EQ(Screen().itemAmount->text, "<color=red>0</color>/1");
    ASSERT_EQ(Screen().components.size(), 2u);
    EXPECT_TRUE(Shown(Screen().craftButton.get()));
    EXPECT_TRUE(Screen().craftButton->interactable());
    EXPECT_FALSE(Shown(Screen().equipGearButton.get()));
    Shot("gear_screen");

    // The plate of the recipe: one level deeper, crafting only.
    Tap(*Screen().components[0]);
    StepSeconds(0.5);
    EXPECT_EQ(Screen().itemName->text, "Plate");
    EXPECT_EQ(Screen().depth, 1);
    EXPECT_EQ(Screen().itemAmount->text, "<color=red>1</color>/3");
    EXPECT_TRUE(Shown(Screen().craftButton.get()));
    Screen().Back();
    StepSeconds(0.5);
    ASSERT_TRUE(Screen().isCurrent());
    EXPECT_EQ(Screen().itemName->text, "Scope");
    EXPECT_EQ(Screen().depth, 0);

    // Two plates made of four screws, the held one and one screw more: one scope.
    Tap(*Screen().craftButton);
    EXPECT_EQ(Inventory().AmountOf(kScope), 1);
    EXPECT_EQ(Inventory().AmountOf(kPlate), 0);
    EXPECT_EQ(Inventory().AmountOf(kScrew), 2);
    EXPECT_EQ(Screen().itemAmount->text, "1/1");
    ASSERT_TRUE(Shown(Screen().equipGearButton.get()));
    EXPECT_TRUE(Screen().equipGearButton->interactable());
    EXPECT_FALSE(Shown(Screen().craftButton.get()));

    Tap(*Screen().equipGearButton);
    StepSeconds(0.5);
    EXPECT_TRUE(UI::Main->isCurrent());
    EXPECT_TRUE(weapon->gears->GetSlot(0)->equipped());
    EXPECT_EQ(Inventory().AmountOf(kScope), 0);
    EXPECT_EQ(weapon->gears->damage(), 1);
    widgets[0]->UpdateVisuals();
    EXPECT_TRUE(widgets[0]->gearImage->gameObject()->activeSelf());
}

TEST_F(GearScreen, LevelRequirementAndNothingToCraft) {
    struct Case {
        int slot;
        ItemType held;
        bool equip, equipInteractable, craft, find, requirement;
    };
    const Case cases[] = {
        // A core is held but the weapon is below its level 20.
        {1, kCore, true, false, false, false, true},
        // Screws have no recipe: none held, the way is to find one.
        {2, ItemType::none, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        if (c.held != ItemType::none) Inventory().Add(c.held, 1);
        widgets[size_t(c.slot)]->UpdateVisuals();
        if (c.requirement) {
            EXPECT_TRUE(widgets[size_t(c.slot)]->levelRestricted->activeSelf());
        }
        Tap(*widgets[size_t(c.slot)]);
        StepSeconds(0.5);
        ASSERT_TRUE(Screen().isCurrent());
        EXPECT_EQ(Shown(Screen().equipGearButton.get()), c.equip) << c.slot;
        if (c.equip) {
            EXPECT_EQ(Screen().equipGearButton->interactable(), c.equipInteractable);
        }
        EXPECT_EQ(Shown(Screen().craftButton.get()), c.craft) << c.slot;
        EXPECT_EQ(Shown(Screen().findItemButton.get()), c.find) << c.slot;
        EXPECT_EQ(Shown(Screen().requirementLabel.get()), c.requirement) << c.slot;
        if (c.requirement) {
            EXPECT_EQ(Screen().requirementLabel->text, "WEAPON LEVEL\nREQUIRED: <color=white>20</color>");
        }
        if (c.find) {
            Tap(*Screen().findItemButton);
            StepSeconds(0.5);
            EXPECT_TRUE(UI::FindItem->isCurrent());
        }
        Screen().Home();
        StepSeconds(0.5);
        ASSERT_TRUE(UI::Main->isCurrent());
    }
}

} // namespace
} // namespace Grimward::Testing
