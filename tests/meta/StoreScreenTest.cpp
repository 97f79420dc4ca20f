// The store screens through the real root: the credits exchange from a shortfall dialog, the
// exchange history, the main page kept over Back, and the energy refill popup.
#include "tests/meta/ShipmentsFixture.h"

#include "game/foundation/EnergyRefiller.h"
#include "game/meta/ui/ExchangeHistoryRecord.h"
#include "game/meta/ui/ExchangeScreen.h"
#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/ui/DialogBoxPopup.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"

namespace Grimward::Testing {
namespace {

// Follows the store's main page, its exchange page and the refill popup in the running game,
// checking both amounts and what is visible. Failing to remove a resource is one way in: missing
// credits lead through a dialog to the exchange, missing yellow energy straight to the refill
// popup. How the exchange was opened decides where Close leads, either out to the main screen or
// back to the store's main page. A second fixture takes pictures of the same pages.
class StoreScreenTest : public ShipmentsTest {
protected:
    static StoreSimpleScreen& StoreScreen() { return *dynamic_cast<StoreSimpleScreen*>(UI::Store.get()); }
    static ExchangeScreen& Exchange() { return *StoreScreen().exchangeScreen; }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(StoreScreenTest, CreditsShortfallOpensTheExchangeWhoseCloseLeavesTheStore) {
    SetAmount(ItemType::credits, 0);
    SetAmount(ItemType::crystals, 500);
    // The failed removal itself raises the dialog, so no screen has to be opened by hand first.
    EXPECT_FALSE(Inventory().Remove(ItemType::credits, 10));
    ASSERT_TRUE(UI::DialogBox->gameObject()->activeSelf());
    UI::DialogBox->OnRightButtonTap(); // "BUY CREDITS"
    StepSeconds(1);
    ASSERT_TRUE(StoreScreen().isCurrent());
    EXPECT_EQ(StoreScreen().currentPage, StorePage::Credits);
    EXPECT_TRUE(Exchange().exitStoreOnClose());
    EXPECT_EQ(Exchange().screenTitle->text, "CREDITS EXCHANGE");
    EXPECT_FALSE(Shown(StoreScreen().mainContent));

    // A double tap makes one exchange: the button waits for the running one.
    Tap(*Exchange().PurchaseButton->GetComponent<Button>());
    Tap(*Exchange().PurchaseButton->GetComponent<Button>());
    StepSeconds(1.7);
    // One exchange costs 50, so 500 becomes 450; a second one would have left 400.
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 450);
    EXPECT_GT(Inventory().AmountOf(ItemType::credits), 0);
    ASSERT_EQ(Exchange().history().size(), 1u);
    EXPECT_TRUE(Shown(Exchange().historyLabel));
    StepSeconds(1);
    EXPECT_EQ(Exchange().history()[0]->priceAmount->text, "50");

    Exchange().Close();
    StepSeconds(1);
    EXPECT_TRUE(UI::Main->isCurrent());
    EXPECT_TRUE(Exchange().history().empty()) << "the history lives only while the page is open";
}

TEST_F(StoreScreenTest, MainPageAndAPageKeptOverBack) {
    StoreScreen().Show();
    StepSeconds(1);
    ASSERT_TRUE(StoreScreen().isCurrent());
    EXPECT_TRUE(Shown(StoreScreen().mainContent));
    EXPECT_TRUE(Shown(StoreScreen().storeScene));
    StoreScreen().ExchangeWeaponXP(false);
    EXPECT_EQ(Exchange().screenTitle->text, "WEAPONXP EXCHANGE");
    Exchange().Close(); // opened inside the store: back to its main page
    EXPECT_TRUE(StoreScreen().isCurrent());
    EXPECT_TRUE(Shown(StoreScreen().mainContent));
    // Leaves the store on a page other than its main one before the summon screen covers it. Back
    // must then return to this page, with the exchange still showing, and not to the main content.
    StoreScreen().ExchangeWeaponXP(false);
    CompleteAct1();
    Summon().Show();
    StepSeconds(1);
    ASSERT_TRUE(Summon().isCurrent());
    Summon().Back();
    StepSeconds(1);
    ASSERT_TRUE(StoreScreen().isCurrent());
    EXPECT_EQ(StoreScreen().currentPage, StorePage::WeaponXP);
    EXPECT_TRUE(Shown(Ref<GameObject>(Exchange().gameObject())));
}

TEST_F(StoreScreenTest, YellowEnergyShortfallOffersTheRefillWhosePriceGrows) {
    SetAmount(ItemType::crystals, 1000);
    SetAmount(ItemType::yellowEnergy, 0);
    // Unlike missing credits, missing yellow energy opens its popup directly, with no dialog in
    // between.
    EXPECT_FALSE(Inventory().Remove(ItemType::yellowEnergy, 5));
    PurchaseEnergyPopup& popup = *UI::PurchaseEnergy;
    ASSERT_TRUE(popup.gameObject()->activeSelf());
    EXPECT_NE(popup.description->text.find("now by paying 150 crystals"), std::string::npos)
        << popup.description->text;
    popup.Purchase();
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    // The first refill costs 150, so 1000 becomes 850.
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 850);
    EXPECT_EQ(Inventory().AmountOf(ItemType::yellowEnergy), GameState::EnergyRefiller->maxEnergy());
    EXPECT_EQ(UI::ShortMessage->label->text, PurchaseEnergyPopup::kRefilled);
    // Tickets offer the same refill, now at 300.
    UI::ShowPurchaseEnergy(ItemType::tickets);
    // The price step belongs to the refill and not to the resource named, so asking for tickets
    // quotes twice the first 150.
    EXPECT_NE(popup.description->text.find("now by paying 300 crystals"), std::string::npos);
    // Far below the 300 now asked, so Purchase must take nothing and open the shortfall dialog
    // instead.
    SetAmount(ItemType::crystals, 10);
    popup.Purchase();
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 10);
    EXPECT_TRUE(UI::DialogBox->gameObject()->activeSelf()) << "the crystal shortfall dialog";
}

} // namespace
} // namespace Grimward::Testing

namespace Grimward::Testing {
namespace {

// Asks the fixture for a picture, which the Shot calls below use. A fixture of its own keeps that
// request away from the other store tests.
class StorePictureTest : public ShipmentsTest {
protected:
    bool wantsPicture() const override { return true; }
};

TEST_F(StorePictureTest, MainPageExchangeAndEnergyPopup) {
    CompleteAct1();
    auto* store = dynamic_cast<StoreSimpleScreen*>(UI::Store.get());
    store->Show();
    StepSeconds(1);
    ASSERT_TRUE(store->isCurrent());
    Shot("store_main");
    SetAmount(ItemType::crystals, 500);
    // The starting credits are not set by this test, so the gain is measured against this reading.
    const int credits = Inventory().AmountOf(ItemType::credits);
    store->ExchangeCredits(false);
    ASSERT_TRUE(store->exchangeScreen->gameObject()->activeInHierarchy());
    store->exchangeScreen->Purchasse();
    // Lets the exchange run to its end, so that the amounts have changed and the picture shows the
    // finished state.
    StepSeconds(2.5);
    EXPECT_LT(Inventory().AmountOf(ItemType::crystals), 500) << "the exchange was paid";
    EXPECT_GT(Inventory().AmountOf(ItemType::credits), credits);
    Shot("store_exchange");
    store->exchangeScreen->Close();
    // Opens the popup without a failed removal, so no energy has to be used up for the picture.
    UI::ShowPurchaseEnergy(ItemType::yellowEnergy);
    EXPECT_TRUE(UI::PurchaseEnergy->gameObject()->activeInHierarchy());
    Shot("store_energy");
}

} // namespace
} // namespace Grimward::Testing
