// The tabbed offers screen through the real root: which tab a page opens, empty and counted tabs,
// what a shard token purchase says, and a manual restock of a category.
#include "tests/meta/ShipmentsFixture.h"

#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/Reward.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/ItemUI.h"

#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/InventoryItemUI.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ShortMessagePopup.h"

namespace Grimward::Testing {
namespace {

// Drives the tabbed offers screen and reads the outcome from its panels, the inventory and the
// short message. A page picks a tab, the tab names a category in the store manager, and that
// category's packages become the panels. Buying and restocking each need a second step in a popup
// before anything is charged. Time is stepped after Show and Back so that the change of screen is
// over before the checks.
class StoreOffersTest : public ShipmentsTest {
protected:
    static StoreScreen& Offers() { return *dynamic_cast<StoreSimpleScreen*>(UI::Store.get())->offers; }
};

TEST_F(StoreOffersTest, PagesOpenTheirTabsAndTabsBuildTheirCategory) {
    struct Case {
        StorePage page;
        int tab;
    };
    // Credits, WeaponXP and Lootboxes land on the same tab as Default; of these pages only
    // Crystals opens another.
    const Case cases[] = {{StorePage::Default, 1},
                          {StorePage::Crystals, 2},
                          {StorePage::Credits, 1},
                          {StorePage::WeaponXP, 1},
                          {StorePage::Lootboxes, 1}};
    for (const Case& c : cases) {
        Offers().Show(c.page);
        StepSeconds(1);
        ASSERT_TRUE(Offers().isCurrent());
        EXPECT_EQ(Offers().currentTab(), c.tab) << int(c.page);
        EXPECT_TRUE(Offers().toggles[size_t(c.tab)]->isOn());
        Offers().Back();
        StepSeconds(1);
    }
    Offers().Show(StorePage::Default);
    StepSeconds(1);
    for (int tab = 0; tab < 5; ++tab) {
        // No frame is stepped after this, so the toggle has to rebuild the content at once for the
        // checks below to hold.
        Offers().toggles[size_t(tab)]->SetIsOn(true);
        const auto category = GameState::Store->GetCategory(StoreScreen::kTabCategories[tab]);
        ASSERT_NE(category, nullptr);
        ASSERT_EQ(Offers().content().size(), category->packages.size()) << tab;
        for (size_t i = 0; i < category->packages.size(); ++i)
            EXPECT_EQ(Offers().content()[i]->package(), category->packages[i]);
        // Only the shard token tab counts its currency.
        EXPECT_EQ(Offers().currency->gameObject()->activeSelf(), tab == 4) << tab;
        EXPECT_FALSE(Offers().RefreshPanel->activeSelf());
    }
    EXPECT_EQ(Offers().currency->type, GameState::Store->GetCategory("ShardTokens")->storeCurrency());
    // A category the table lacks: an empty tab, logged by the lookup, no counter.
    Offers().SwitchStore(5);
    // The loop left tab 4 open with its offers and its counter showing, so the switch to index 5
    // had to clear both.
    EXPECT_TRUE(Offers().content().empty());
    EXPECT_FALSE(Offers().currency->gameObject()->activeSelf());
    EXPECT_TRUE(log().Contains("Cant find store category PVPCredits"));
}

TEST_F(StoreOffersTest, ShardTokenBoughtSaysWhatWasReceivedAndLocks) {
    Offers().Show(StorePage::Default);
    StepSeconds(1);
    Offers().toggles[4]->SetIsOn(true);
    const Ref<PackagePanel> panel = Offers().content().front();
    const auto package = panel->package();
    const Item price = package->price->item();
    // Holds exactly one price, so a single charge must leave 0.
    SetAmount(price.itemType, price.amount);
    const ItemType weapon = package->product->itemType;
    // Tapping the panel only opens the item popup; the purchase is made by the popup's own OnTap.
    panel->OnTap();
    ASSERT_TRUE(UI::ItemInfo->gameObject()->activeSelf());
    UI::ItemInfo->OnTap();
    EXPECT_EQ(Inventory().AmountOf(price.itemType), 0);
    EXPECT_EQ(UI::ShortMessage->label->text,
              "Success! Received 1 " + std::string(EnumName(weapon)) + " shards.");
    auto* shards = dynamic_cast<ShardsStorePanel*>(panel.get());
    ASSERT_NE(shards, nullptr);
    EXPECT_TRUE(shards->LockedPanel->activeSelf());
}

TEST_F(StoreOffersTest, ManualRestockChargesItsStepAndReopensTheTab) {
    Offers().Show(StorePage::Default);
    StepSeconds(1);
    Offers().toggles[3]->SetIsOn(true);
    auto shipments = Offers().currentStore();
    ASSERT_TRUE(shipments->refreshable());
    // Marks each offer as sold out without buying it, so the panels found unlocked later prove
    // that the restock reached both the counts and the screen.
    for (const auto& package : shipments->packages) package->purchasesCount = package->purchaseLimit;
    // Covers the first step of 50 and leaves 70, which is too little for the second step of 100.
    SetAmount(ItemType::crystals, 120);
    Offers().Refresh();
    ASSERT_TRUE(UI::DialogBox->gameObject()->activeSelf());
    EXPECT_EQ(UI::DialogBox->headerLabel->text, "REFRESH?");
    // Refresh only asks the question; the right button confirms it and takes the crystals.
    UI::DialogBox->OnRightButtonTap();
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 70);
    EXPECT_EQ(UI::ShortMessage->label->text, StoreScreen::kRefreshed);
    for (const auto& panel : Offers().content()) {
        auto* shards = dynamic_cast<ShardsStorePanel*>(panel.get());
        ASSERT_NE(shards, nullptr);
        EXPECT_FALSE(shards->LockedPanel->activeSelf()) << "redrawn after the restock";
    }
    // The second restock of the day costs the next step, which is out of reach now.
    EXPECT_EQ(shipments->refreshPrice->item().amount, 100);
    // Called directly, this skips the question. With 70 crystals against 100 the restock is
    // refused and nothing is taken.
    Offers().ActualRefresh();
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 70);
}

} // namespace
} // namespace Grimward::Testing
