// Start-up builds the hub and what it shows; every other screen is built the first time it is asked
// for, complete, in its place, and answering taps.
#include "tests/support/HubRootTest.h"
#include "tests/support/RootStatics.h"

#include "game/app/UI.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/missions/ui/ArgentTowerScreen.h"
#include "game/missions/ui/BaseViravScreen.h"
#include "game/missions/ui/ChallengesScreen.h"
#include "game/missions/ui/EventScreen.h"
#include "game/missions/ui/IntellOperationsScreen.h"
#include "game/missions/ui/NoRestScreen.h"
#include "game/missions/ui/WarehouseScreen.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/hive/ui/TheHiveCombatScreen.h"
#include "game/meta/ui/StoreBase.h"
#include "game/ui/CharacterScreen.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuButton.h"
#include "game/ui/MainScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Grimward {
namespace {

MainMenuButton* Entry(const std::string& label) {
    if (!UI::MainMenu) return nullptr;
    for (const auto& button : UI::MainMenu->buttons)
        if (button && button->label && button->label->text == label) return button.get();
    return nullptr;
}

// The names of the canvas's children and of the screens', in hierarchy order: draw order and hit order.
std::vector<std::string> Layers() {
    std::vector<std::string> names;
    for (Transform* parent : {UI::ME->transform(), UI::Main->transform()->parent()}) {
        for (int i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->gameObject()->name);
        names.push_back("|");
    }
    return names;
}

class LazyStart : public HubRootTest {
protected:
    std::string Errors() {
        std::string text;
        for (const std::string& line : log().Lines(LogLevel::Error)) text += "\n  " + line;
        return text;
    }
};

TEST_F(LazyStart, TheHubShowsWithNoOtherScreenBuilt) {
    ASSERT_NE(UI::ME, nullptr);
    ASSERT_FALSE(UI::ME->LaterBuilds().empty());
    EXPECT_EQ(UI::ME->WaitingBuilds(), UI::ME->LaterBuilds());
    // A second on the hub: badges, the bar, the task shortcuts and the timers all run.
    StepFrames(30);
    EXPECT_EQ(UI::ME->WaitingBuilds(), UI::ME->LaterBuilds());
    // The bar tells its entries apart by whether their screens exist, built or not.
    struct Case {
        const char* label;
        bool locked;
    };
    const Case cases[] = {{"STORE", false}, {"ARMORY", false}, {"HUB", false}, {"MAP", true}, {"EVENTS", true}};
    for (const Case& c : cases) {
        MainMenuButton* entry = Entry(c.label);
        ASSERT_NE(entry, nullptr) << c.label;
        ASSERT_TRUE(entry->lockedIcon) << c.label;
        EXPECT_EQ(entry->lockedIcon->activeSelf(), c.locked) << c.label;
        EXPECT_TRUE(entry->screen) << c.label << ": its screen waits to be built";
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(LazyStart, AScreenFirstOpenedFromTheBarIsBuiltInPlaceAndAnswersTaps) {
    MainMenuButton* armoryEntry = Entry("ARMORY");
    ASSERT_NE(armoryEntry, nullptr);
    ASSERT_EQ(UI::Armory.peek(), nullptr);
    StepFrames(30); // the bar slides in
    Tap(*armoryEntry);
    ASSERT_TRUE(StepUntil([] { return UI::Armory.peek() && UI::Armory.peek()->isCurrent(); }, 3))
        << "built: " << (UI::Armory.peek() != nullptr) << " interactable: " << armoryEntry->IsInteractable()
        << " bar shown: " << UI::MainMenu->gameObject()->activeInHierarchy() << Errors();
    ScreenBase* armory = UI::Armory.peek();
    // Among the screens, under the bar and every popup, as if built with the hub.
    Transform* screens = UI::Main->transform()->parent();
    EXPECT_EQ(armory->transform()->parent(), screens);
    EXPECT_LT(screens->GetSiblingIndex(), UI::MainMenu->transform()->GetSiblingIndex());
    // Its own controls take the finger: the view switch turns to the encyclopaedia.
    Transform* wikiView = armory->transform()->Find("WikiView");
    ASSERT_NE(wikiView, nullptr);
    auto* toggle = wikiView->gameObject()->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(toggle->isOn());
    StepFrames(30); // the switch's fade is over
    Tap(*toggle);
    StepFrames(1);
    EXPECT_TRUE(toggle->isOn()) << "the tap fell on something over the armory";
    // And the bar over it still leads home.
    Tap(*Entry("HUB"));
    EXPECT_TRUE(StepUntil([] { return UI::Main->isCurrent(); }, 3));
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

// The place a screen takes does not depend on which screen the player happens to open first.
TEST_F(LazyStart, ScreensTakeTheSamePlacesWhateverIsAskedForFirst) {
    UI::ME->BuildAll();
    const std::vector<std::string> inOrder = Layers();
    EXPECT_TRUE(UI::ME->WaitingBuilds().empty());

    ForgetRootStatics();
    ASSERT_NO_FATAL_FAILURE(Boot(false));
    const std::vector<std::function<void()>> asks = {
        [] { (void)UI::FindItem.get(); },        [] { (void)UI::Character.get(); },
        [] { (void)UI::Armory.get(); },
        [] { (void)UI::WeaponUpgrade.get(); },   [] { (void)UI::WeaponSlot.get(); },
        [] { (void)UI::TheHive.get(); },         [] { (void)UI::Vivadovi.get(); },
        [] { (void)UI::Tower.get(); },           [] { (void)UI::Challenges.get(); },
        [] { (void)UI::ME->baseViravScreen.get(); }, [] { (void)UI::Warehouse.get(); },
        [] { (void)UI::IntelOperations.get(); }, [] { (void)UI::Raven.get(); },
        [] { (void)UI::AllEvents.get(); },       [] { (void)UI::Event.get(); },
        [] { (void)UI::Summon.get(); },          [] { (void)UI::Store.get(); },
        [] { (void)UI::Map.get(); },             [] { (void)UI::OpenLootbox.get(); },
    };
    for (auto ask = asks.rbegin(); ask != asks.rend(); ++ask) (*ask)();
    UI::ME->BuildAll();
    EXPECT_EQ(Layers(), inOrder);
    // Every builder filled the entries it was asked for.
    EXPECT_FALSE(log().Contains(LogLevel::Error, "left an entry")) << Errors();
}

} // namespace
} // namespace Grimward
