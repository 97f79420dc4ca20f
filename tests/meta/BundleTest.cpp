// Weapon bundles: their dates from the calendar, what taking one grants, the default templates and
// the bundle screen through the real root; and a configured bundle bought from its content screen.
#include "tests/meta/ShipmentsFixture.h"

#include "game/arsenal/ui/WeaponCard.h"
#include "game/foundation/Reward.h"
#include "game/missions/ui/CameraMapScreenSpace.h"
#include "game/ui/ItemUI.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/foundation/ResolvedReward.h"
#include "game/meta/ui/BundleContentScreen.h"
#include "game/meta/Package.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/ui/WeaponBundlePanel.h"
#include "game/meta/ui/WeaponBundleScene.h"
#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/meta/WeaponBundleStore.h"
#include "game/meta/WeaponBundlesLoader.h"
#include "game/meta/ui/WeaponBundlesPopup.h"
#include "game/missions/activities/Scheduler.h"
#include "game/ui/ItemsPopup.h"

#include "engine/core/Clock.h"

namespace Grimward::Testing {
namespace {

// Gives 0 for a null reward or one that is not an ItemReward, because dynamic_cast yields null in
// both cases. A caller adding this to an owned amount then expects no change.
int Amount(const std::shared_ptr<Reward>& reward) {
    const auto* item = dynamic_cast<const ItemReward*>(reward.get());
    return item ? item->minAmount() : 0;
}

// Calendar entries and clock readings in the store tests are offsets from this one instant, which
// keeps them independent of the real date.
const DateTime kDay = DateTime(2026, 5, 4, 0, 0, 0, DateTimeKind::Utc);

// A calendar holding only the given SignOfEvil days and an entry of another event.
Scheduler CalendarWith(std::initializer_list<DateTime> days) {
    Scheduler calendar;
    // Whatever a new Scheduler holds is dropped, so the entries added below are the whole
    // calendar.
    calendar.schedule.clear();
    for (DateTime day : days) {
        SchedulerEntry entry(1, SEID::SignOfEvil);
        entry.startDate = day;
        calendar.schedule.push_back(entry);
    }
    // Placed last in the list but dated 30 days before kDay, so a store that took the final entry
    // without looking at its event would give the bundles the wrong dates.
    SchedulerEntry other(1, SEID(0));
    other.startDate = kDay - TimeSpan::FromDays(30);
    calendar.schedule.push_back(other);
    return calendar;
}

TEST(WeaponBundleStore, DatesFromTheLastCalendarEntryBothEndsIncluded) {
    Clock::SetFixed(kDay);
    const WeaponBundleStore store(CalendarWith({kDay - TimeSpan::FromDays(10), kDay}));
    ASSERT_EQ(store.bundles.size(), 9u);
    EXPECT_EQ(store.GetBundles(SEID::SignOfEvil).size(), 9u);
    for (const auto& bundle : store.bundles) {
        EXPECT_EQ(bundle->startDate, kDay) << bundle->name << ": the later entry dates it";
        EXPECT_EQ(bundle->endDate, kDay + TimeSpan::FromDays(2));
    }
    struct Case {
        TimeSpan at;
        size_t active;
    };
    // The window is closed at both ends: exactly at the start and exactly two days later all nine
    // bundles are active, while a single tick outside either end gives none.
    const Case cases[] = {
        {-TimeSpan::FromTicks(1), 0},
        {TimeSpan::Zero, 9},
        {TimeSpan::FromDays(2), 9},
        {TimeSpan::FromDays(2) + TimeSpan::FromTicks(1), 0},
    };
    for (const Case& c : cases) {
        // The store is built once and the clock moved afterwards, so GetActiveBundles has to
        // compare with the current time on each call and not with the time of construction.
        Clock::SetFixed(kDay + c.at);
        EXPECT_EQ(store.GetActiveBundles().size(), c.active) << c.at.Ticks();
    }
}

// With no entry for the event the bundles still exist but keep a start date of zero ticks, and
// none is reported as active.
TEST(WeaponBundleStore, AnEventOffTheCalendarKeepsItsBundlesInactive) {
    Scheduler calendar;
    calendar.schedule.clear();
    Clock::SetFixed(kDay);
    const WeaponBundleStore store(calendar);
    EXPECT_TRUE(store.GetActiveBundles().empty());
    EXPECT_EQ(store.bundles.front()->startDate.Ticks(), 0);
}

TEST(WeaponBundlesLoader, NineBundlesEachAFourStarWeaponFirst) {
    const auto bundles = WeaponBundlesLoader::LoadBundles();
    ASSERT_EQ(bundles.size(), 9u);
    EXPECT_EQ(bundles[0]->name, "IWI JERICO 941");
    EXPECT_EQ(bundles[8]->assetName, "BenelliBundle");
    for (const auto& bundle : bundles) {
        ASSERT_EQ(bundle->bundleContent.reward.size(), 5u) << bundle->name;
        // The first entry has a special role: the purchase screen takes its shardsType from
        // firstItem(), so a none type here would leave it without a weapon to show.
        EXPECT_TRUE(bundle->bundleContent.reward[0]->itemType != ItemType::none);
        EXPECT_EQ(bundle->bundleContent.AmountOf(ItemType::crystals), 1350);
        EXPECT_EQ(bundle->bundleContent.AmountOf(ItemType::credits), 21000);
        EXPECT_EQ(bundle->bundleContent.AmountOf(ItemType::weaponXP), 5000);
        EXPECT_EQ(bundle->bundleContent.AmountOf(ItemType::metal), 80);
    }
}

// Runs the real screens at a moment three hours into the two-day window, so the bundles are on
// offer when a test begins.
class BundleScreensTest : public ShipmentsTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, as the store read on the next line belongs to the game
        // state it prepares.
        ShipmentsTest::SetUp();
        bundle = GameState::Store->bundleStore->bundles.front();
        Clock::SetFixed(bundle->startDate + TimeSpan::FromHours(3));
    }
    // The cast result is dereferenced unchecked, so this may be called only while UI::Store holds
    // a StoreSimpleScreen.
    static StoreSimpleScreen& Store() { return *dynamic_cast<StoreSimpleScreen*>(UI::Store.get()); }
    // The same object the store holds, not a copy, which lets tests compare it by pointer with
    // what a panel shows.
    std::shared_ptr<WeaponBundle> bundle;
};

TEST_F(BundleScreensTest, CoversOfTheRunningBundlesOnTheMainPageEndWithTheirBundle) {
    Store().Show();
    StepSeconds(1);
    // This pointer is used again after Back and Show, so the popup object has to outlive the
    // reopening while its content list is rebuilt.
    auto* popup = Store().mainContent->GetComponentInChildren<WeaponBundlesPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->content().size(), 9u);
    const Ref<WeaponBundlePanel> cover = popup->content().front();
    EXPECT_EQ(cover->bundle(), bundle);
    EXPECT_EQ(cover->title->text, bundle->name);
    // rfind with position 0 can match only at the start, making this a starts-with test; the
    // remaining time after the prefix is left open.
    EXPECT_EQ(cover->timer->text.rfind(WeaponBundlePanel::kTimeLeftPrefix, 0), 0u) << cover->timer->text;
    // The bundle ends while the page is open: within a second its cover hides.
    Clock::SetFixed(bundle->endDate + TimeSpan::FromSeconds(1));
    // Steps slightly more than a second so that the cover's refresh has surely come round once
    // since the clock moved.
    StepSeconds(1.1);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    // Reopened, the page has no cover left and says so.
    Store().Back();
    StepSeconds(1);
    Store().Show();
    StepSeconds(1);
    EXPECT_TRUE(popup->content().empty());
    EXPECT_TRUE(popup->emptyLabel->activeSelf());
}

TEST_F(BundleScreensTest, TakingABundleGrantsItAllAndItStaysOnOffer) {
    // Starting amounts are recorded and the checks below use differences, so the test does not
    // depend on what the fixture's inventory contains.
    const int crystals = Inventory().AmountOf(ItemType::crystals);
    const int credits = Inventory().AmountOf(ItemType::credits);
    const int xp = Inventory().AmountOf(ItemType::weaponXP);
    const int metal = Inventory().AmountOf(ItemType::metal);
    WeaponBundleScreen& screen = *UI::WeaponBundle;
    screen.Show(bundle);
    StepSeconds(1);
    ASSERT_TRUE(screen.isCurrent());
    // No template of its own: the default showcase, lit and filmed in turns.
    ASSERT_NE(screen.scene(), nullptr);
    auto* showcase = screen.scene()->GetComponent<WeaponBundleScene>();
    ASSERT_NE(showcase, nullptr);
    ASSERT_EQ(showcase->cameras.size(), 2u);
    EXPECT_GT(showcase->weaponAnchor->childCount(), 0) << "the bundle's weapon on the stand";
    EXPECT_LT(showcase->lamp->intensity, 6.0f) << "still fading in";
    // About 8.5 seconds have now passed since Show: the lamp has reached its full 6.0 and the view
    // has moved from camera 0 to camera 1, with the first camera's object switched off.
    StepSeconds(7.5);
    EXPECT_FLOAT_EQ(showcase->lamp->intensity, 6.0f);
    EXPECT_EQ(showcase->currentCamera(), 1);
    EXPECT_FALSE(showcase->cameras[0]->gameObject()->activeSelf());

    // The grant is immediate; the amounts are read with no frame stepped in between.
    screen.Purchase();
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), crystals + 1350);
    EXPECT_EQ(Inventory().AmountOf(ItemType::credits), credits + 21000);
    EXPECT_EQ(Inventory().AmountOf(ItemType::weaponXP), xp + 5000);
    EXPECT_EQ(Inventory().AmountOf(ItemType::metal), metal + 80);
    ASSERT_NE(screen.purchase(), nullptr);
    EXPECT_EQ(screen.purchase()->shardsType, bundle->bundleContent.firstItem()->itemType);
    EXPECT_EQ(screen.purchase()->stars.level(), 4);
    EXPECT_TRUE(UI::ItemsPopup->gameObject()->activeSelf());
    EXPECT_FALSE(screen.InfoPanel->activeSelf());
    EXPECT_TRUE(screen.PurchasedPanel->activeSelf());
    // Purchase only flags the profile for saving in a late update.
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    // The popup with the granted items was opened by Purchase and is closed before moving on to
    // the upgrade screen.
    UI::ItemsPopup->Close();

    screen.OpenPurchase();
    StepSeconds(1);
    EXPECT_TRUE(UI::WeaponUpgrade->isCurrent());
    EXPECT_EQ(screen.scene(), nullptr) << "the showcase goes with the screen";
    screen.Show(bundle);
    StepSeconds(1);
    EXPECT_TRUE(screen.InfoPanel->activeSelf()) << "nothing records the take";
}

TEST_F(BundleScreensTest, AConfiguredBundleIsPaidOnceAndThenSoldOut) {
    // A known balance makes the payment exact: after one purchase it must read 1000 minus the
    // price, and the second attempt must leave it there.
    SetAmount(ItemType::crystals, 1000);
    StoreScreen& offers = *Store().offers;
    offers.Show();
    StepSeconds(1);
    offers.toggles[0]->SetIsOn(true);
    ASSERT_EQ(offers.currentTab(), 0);
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(offers.content().empty());
    const Ref<PackagePanel> panel = offers.content().front();
    // Package, price, product and owned amount are all read before buying, because the panels are
    // rebuilt afterwards and have to be fetched again.
    const auto package = panel->package();
    ASSERT_TRUE(package->price);
    const int price = package->price->item().amount;
    const ItemType product = package->product->itemType;
    const int owned = Inventory().AmountOf(product);

    // Tapping the panel opens the content screen and charges nothing yet; payment waits for
    // OnPurchase.
    panel->OnTap();
    StepSeconds(1);
    BundleContentScreen& content = *UI::BundleContent;
    ASSERT_TRUE(content.isCurrent());
    EXPECT_EQ(content.title->text, package->name);
    EXPECT_EQ(content.subTitle->text, package->subtitle);
    EXPECT_EQ(content.purchaseButtonLabel->text, "Crystals " + std::to_string(price));
    content.OnPurchase();
    StepSeconds(1);
    EXPECT_TRUE(offers.isCurrent());
    EXPECT_EQ(offers.currentTab(), 0) << "the tab is kept over the detour";
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 1000 - price);
    // Holds together with the crystal check above only if the product is something other than
    // crystals.
    EXPECT_EQ(Inventory().AmountOf(product), owned + Amount(package->product));
    EXPECT_TRUE(UI::ItemsPopup->gameObject()->activeSelf());
    UI::ItemsPopup->Close();
    // Limit 1: the rebuilt panel is sold out and the content screen does not open again.
    const Ref<PackagePanel> again = offers.content().front();
    ASSERT_EQ(again->package(), package);
    // The list hands out the base panel type, so the cast is needed to reach LockedPanel and
    // purchaseButton.
    auto* bundlePanel = dynamic_cast<BundlesStorePanel*>(again.get());
    ASSERT_NE(bundlePanel, nullptr);
    EXPECT_TRUE(bundlePanel->LockedPanel->activeSelf());
    EXPECT_FALSE(bundlePanel->purchaseButton->interactable());
    // Called directly, past the disabled button, to prove that OnTap itself refuses a sold-out
    // package.
    again->OnTap();
    StepSeconds(1);
    EXPECT_TRUE(offers.isCurrent());
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 1000 - price);
}

} // namespace
} // namespace Grimward::Testing
