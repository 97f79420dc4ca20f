// The daily supplies and the crate carousel through the real root: the gift taken and kept taken
// over a restart until UTC midnight, sold-out deals, a rebuilt page without duplicates, the
// carousel's steps and a crate bought with crystals that opens.
#include "tests/meta/ShipmentsFixture.h"

#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/Reward.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/ItemUI.h"

#include "game/arsenal/Lootbox.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/arsenal/ui/OpenLootboxScreen.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraEffect.h"
#include "game/meta/LootboxPackage.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/ItemsPopup.h"

#include "engine/core/Clock.h"

namespace Grimward::Testing {
namespace {

// Gives 0 for a null reward and for one that is not an item reward, because the cast yields null
// in both cases.
int Amount(const std::shared_ptr<Reward>& reward) {
    const auto* item = dynamic_cast<const ItemReward*>(reward.get());
    return item ? item->minAmount() : 0;
}

// Opens the supplies page through the store and works on its panels, found by type with Panels.
// Purchases go through a panel's button and, for the deals, on through the buy popup; the balance,
// the package and the panel's lock are then compared. Time passes by setting the fixed clock and
// stepping about a second, and Relaunch stands for a restart. Panels belong to the page, so they
// are collected again once it has been rebuilt.
class SuppliesTest : public ShipmentsTest {
protected:
    static StoreSimpleScreen& Store() { return *dynamic_cast<StoreSimpleScreen*>(UI::Store.get()); }
    static SuppliesScreen& Supplies() { return *Store().supplies; }
    // The assert inside only leaves this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void OpenSupplies() {
        Store().Show();
        StepSeconds(1);
        Store().OpenSupplies();
        StepSeconds(1);
        ASSERT_TRUE(Supplies().isCurrent());
    }
    template <class T> static std::vector<T*> Panels() {
        std::vector<T*> found;
        for (const auto& panel : Supplies().content())
            if (auto* p = dynamic_cast<T*>(panel.get())) found.push_back(p);
        return found;
    }
    // The order of this list is the carousel's order: index i here is its currentId i and its
    // camera i.
    static std::vector<std::shared_ptr<Package>> Crates() {
        return GameState::Store->GetCategory(StoreManager::kLootboxStore)->packages;
    }
};

TEST_F(SuppliesTest, DailyGiftTakenStaysTakenOverARestartUntilMidnight) {
    ASSERT_NO_FATAL_FAILURE(OpenSupplies());
    EXPECT_TRUE(Supplies().notify());
    EXPECT_TRUE(Store().suppliesNotification->activeSelf() || !Store().isCurrent());
    auto gifts = Panels<FreeItemPanel>();
    ASSERT_EQ(gifts.size(), 1u);
    FreeItemPanel& gift = *gifts.front();
    EXPECT_TRUE(gift.notification->activeSelf());
    EXPECT_EQ(gift.FreeItem->amount->text.find("\nCRYSTALS") != std::string::npos, true)
        << gift.FreeItem->amount->text;
    const int crystals = Inventory().AmountOf(ItemType::crystals);
    // The amount is read from the package before the tap, so the expected balance does not rest on
    // the text drawn on the panel.
    const int amount = Amount(gift.package()->product);
    Tap(*gift.purchaseButton);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystals + amount);
    EXPECT_TRUE(UI::ItemsPopup->gameObject()->activeSelf());
    EXPECT_TRUE(gift.LockedPanel->activeSelf());
    EXPECT_FALSE(gift.notification->activeSelf());
    EXPECT_FALSE(Supplies().notify());
    Tap(*gift.purchaseButton);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystals + amount) << "taken once";

    ASSERT_NO_FATAL_FAILURE(Relaunch());
    EXPECT_FALSE(GameState::Store->freeSupliesAvailable());
    ASSERT_NO_FATAL_FAILURE(OpenSupplies());
    // The earlier panel belonged to the page before the restart, so the gift is looked up anew and
    // `gift` must not be used from here on.
    gifts = Panels<FreeItemPanel>();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_TRUE(gifts.front()->LockedPanel->activeSelf()) << "still taken after the restart";

    // One second before midnight nothing changes; at midnight the page is drawn afresh, gift open.
    const DateTime midnight = Clock::UtcNow().Date() + TimeSpan::FromDays(1);
    Clock::SetFixed(midnight - TimeSpan::FromSeconds(2));
    StepSeconds(1.1);
    EXPECT_FALSE(GameState::Store->freeSupliesAvailable());
    Clock::SetFixed(midnight + TimeSpan::FromSeconds(1));
    // A second of play after the jump gives the running store time to notice that the day has
    // changed.
    StepSeconds(1.1);
    EXPECT_TRUE(GameState::Store->freeSupliesAvailable());
    gifts = Panels<FreeItemPanel>();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_FALSE(gifts.front()->LockedPanel->activeSelf());
    // One gift, six shard deals, five item deals and three crates make 15 panels.
    EXPECT_EQ(Supplies().content().size(), 15u) << "the restock rebuilt the page, no duplicates";
}

TEST_F(SuppliesTest, PageHoldsTheDealsAndCratesOnceAndSoldOutDealsLock) {
    ASSERT_NO_FATAL_FAILURE(OpenSupplies());
    EXPECT_EQ(Panels<FreeItemPanel>().size(), 1u);
    EXPECT_EQ(Panels<ShardsStorePanel>().size(), 6u);
    EXPECT_EQ(Panels<ItemsStorePanel>().size(), 5u);
    EXPECT_EQ(Panels<LootboxStorePanel>().size(), 3u);
    // Asked again while showing: rebuilt in place, never doubled.
    Supplies().Show(StorePage::Default);
    StepFrames(2);
    EXPECT_EQ(Supplies().content().size(), 15u);

    // A deal bought through its buy popup locks with its price hidden.
    ItemsStorePanel& metal = *Panels<ItemsStorePanel>().front();
    ASSERT_TRUE(metal.package()->price);
    // The player is given exactly the price, so a correct charge leaves 0, whatever the deal of
    // the day costs.
    SetAmount(metal.package()->price->item().itemType, metal.package()->price->item().amount);
    Tap(*metal.purchaseButton);
    ASSERT_TRUE(UI::ItemInfo->gameObject()->activeSelf());
    EXPECT_EQ(UI::ItemInfo->buyButtonText->text, "BUY x" + std::to_string(Amount(metal.package()->product)));
    EXPECT_TRUE(UI::ItemInfo->price->gameObject()->activeSelf());
    // Tapping the panel only opened the popup; this tap is the one that buys, so the charge and
    // the lock are checked after it.
    UI::ItemInfo->OnTap();
    EXPECT_FALSE(UI::ItemInfo->gameObject()->activeSelf());
    EXPECT_EQ(Inventory().AmountOf(metal.package()->price->item().itemType), 0);
    EXPECT_TRUE(metal.LockedPanel->activeSelf());
    EXPECT_FALSE(metal.price->gameObject()->activeSelf());
    EXPECT_FALSE(metal.purchaseButton->interactable());
    UI::ItemsPopup->Close();
    // An unaffordable deal charges nothing and stays open.
    ShardsStorePanel& weapon = *Panels<ShardsStorePanel>().front();
    // With nothing in the price's currency, the same two taps must leave both the purchase count
    // and the panel as they were.
    SetAmount(weapon.package()->price->item().itemType, 0);
    weapon.OnTap();
    UI::ItemInfo->OnTap();
    EXPECT_EQ(weapon.package()->purchasesCount, 0);
    EXPECT_FALSE(weapon.LockedPanel->activeSelf());
}

TEST_F(SuppliesTest, CrateTitlesBreakBeforeCrate) {
    struct Case {
        const char* name;
        const char* title;
    };
    // A final "Crate" goes on a line of its own, and the whole title becomes upper case. A name
    // that is nothing but "Crate" gets no empty first line, and one without the word stays on one
    // line.
    const Case cases[] = {
        {"SWAT Crate", "SWAT\nCRATE"},
        {"Space Force Crate", "SPACE FORCE\nCRATE"},
        {"Crate", "CRATE"},
        {"Supplies", "SUPPLIES"},
    };
    for (const Case& c : cases) EXPECT_EQ(LootboxStorePanel::TitleText(c.name), c.title) << c.name;
}

TEST_F(SuppliesTest, CarouselStepsBetweenCratesAndClosesBackToItsPage) {
    ASSERT_NO_FATAL_FAILURE(OpenSupplies());
    auto crates = Panels<LootboxStorePanel>();
    ASSERT_EQ(crates.size(), 3u);
    crates[2]->OnTap(); // the third row, below the fold
    StepFrames(1);
    LootboxStore& carousel = *Supplies().lootboxStore;
    ASSERT_TRUE(carousel.gameObject()->activeSelf());
    EXPECT_EQ(Supplies().currentPage, StorePage::Lootboxes);
    EXPECT_EQ(carousel.currentId, 2);
    // Crate 2 is the last of three, so there is no next one and only the way back is offered.
    EXPECT_FALSE(carousel.nextButton->gameObject()->activeSelf());
    EXPECT_TRUE(carousel.prevButton->gameObject()->activeSelf());
    EXPECT_EQ(carousel.camera->cameraLerp()->target(), carousel.cameras[2].get());
    ASSERT_TRUE(carousel.lootboxInfo->gameObject()->activeSelf());
    EXPECT_EQ(carousel.lootboxInfo->lootbox(),
              std::dynamic_pointer_cast<LootboxPackage>(Crates()[2])->lootbox);

    struct Step {
        bool next;
        int id;
        bool prevShown, nextShown;
    };
    // Starting from crate 2, the steps go to 1, to 0 where the previous button disappears, and
    // back to 1. Both ends are visited without tapping a hidden button.
    const Step steps[] = {{false, 1, true, true}, {false, 0, false, true}, {true, 1, true, true}};
    for (const Step& s : steps) {
        Tap(*(s.next ? carousel.nextButton : carousel.prevButton));
        EXPECT_EQ(carousel.currentId, s.id);
        EXPECT_EQ(carousel.prevButton->gameObject()->activeSelf(), s.prevShown) << s.id;
        EXPECT_EQ(carousel.nextButton->gameObject()->activeSelf(), s.nextShown) << s.id;
        EXPECT_EQ(carousel.camera->cameraLerp()->target(), carousel.cameras[size_t(s.id)].get());
        // The crate's description has to change together with the camera, otherwise the player
        // would look at one crate and buy another.
        EXPECT_EQ(carousel.lootboxInfo->lootbox(),
                  std::dynamic_pointer_cast<LootboxPackage>(Crates()[size_t(s.id)])->lootbox);
    }
    carousel.Close();
    EXPECT_FALSE(carousel.gameObject()->activeSelf());
    EXPECT_TRUE(Supplies().isCurrent());
    EXPECT_TRUE(Supplies().mainContent->activeSelf());
    // Closing brings back the same page, and its panels must not have been added a second time.
    EXPECT_EQ(Supplies().content().size(), 15u);
    // Reopened without a crate chosen: the last crate viewed.
    Supplies().OpenLootboxStore(nullptr);
    // The steps above ended on crate 1, and null means that no crate was asked for, so the
    // carousel keeps that place.
    EXPECT_EQ(carousel.currentId, 1);
}

TEST_F(SuppliesTest, CarouselCrateIsBoughtWithCrystalsAndOpens) {
    // One crate at 750 fits into 800 and leaves 50, which is then too little for the second
    // attempt at the end.
    SetAmount(ItemType::crystals, 800);
    Store().Show();
    StepSeconds(1);
    Store().OpenLootboxStore(Crates()[1]); // 750 crystals
    // Here the carousel is opened from the store's front page, so it is the store's own one and
    // not the one on the supplies page.
    LootboxStore& carousel = *Store().lootboxStore;
    ASSERT_TRUE(carousel.gameObject()->activeSelf());
    EXPECT_EQ(Store().currentPage, StorePage::Lootboxes);
    EXPECT_TRUE(Store().storeScene->activeSelf()) << "the carousel looks at the counter's crates";
    EXPECT_EQ(carousel.lootboxInfo->buttonText->text, LootboxInfoUI::kOpenNow);
    // The button is reached through its label, as the parent that holds the text, so the tap lands
    // on the button whose caption was just checked.
    Tap(*carousel.lootboxInfo->buttonText->GetComponentInParent<Button>());
    StepSeconds(1);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 50);
    ASSERT_TRUE(UI::OpenLootbox->isCurrent());
    EXPECT_EQ(UI::OpenLootbox->items().Count() > 0, true) << "the roll is granted on opening";
    EXPECT_EQ(Crates()[1]->purchasesCount, 0) << "a crate is not a package purchase";
    // Back from the crate: the store again, on the carousel at that crate.
    UI::OpenLootbox->Back();
    StepSeconds(1);
    ASSERT_TRUE(Store().isCurrent());
    EXPECT_EQ(Store().currentPage, StorePage::Lootboxes);
    EXPECT_EQ(carousel.currentId, 1);
    // Short of crystals: nothing is charged and no crate opens.
    Tap(*carousel.lootboxInfo->buttonText->GetComponentInParent<Button>());
    StepSeconds(1);
    // The store still being current shows that the crate screen did not open, and the unchanged 50
    // shows that the attempt cost nothing.
    EXPECT_TRUE(Store().isCurrent());
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 50);
    carousel.Close();
    EXPECT_TRUE(Store().mainContent->activeSelf());
    // Closing returns to the page the carousel was opened from, here the store's default page.
    EXPECT_EQ(Store().currentPage, StorePage::Default);
}

} // namespace
} // namespace Grimward::Testing
