// Pictures of the store's pages through the real root: the main page with a running weapon bundle,
// the supplies, an offers tab, a bundle's content, the weapon bundle showcase and the crate carousel.
#include "tests/meta/ShipmentsFixture.h"

#include "game/meta/ui/BundleContentScreen.h"
#include "game/meta/ui/LootboxStore.h"
#include "game/meta/ui/PackagePanel.h"
#include "game/meta/Store.h"
#include "game/meta/StoreManager.h"
#include "game/meta/ui/StoreScreen.h"
#include "game/meta/ui/StoreSimpleScreen.h"
#include "game/meta/ui/SuppliesScreen.h"
#include "game/meta/WeaponBundle.h"
#include "game/meta/ui/WeaponBundleScreen.h"
#include "game/meta/WeaponBundleStore.h"

#include "engine/core/Clock.h"

namespace Grimward::Testing {
namespace {

// Walks the store in one long test, where each stop starts from the page the last one left open.
// At a stop the test navigates, steps game time so the change of page can finish, checks what is
// showing and takes the picture. A stop moved or dropped therefore changes what the later ones
// start from.
class StoreShotsTest : public ShipmentsTest {
protected:
    bool wantsPicture() const override { return true; }
};

TEST_F(StoreShotsTest, StorePages) {
    CompleteAct1();
    // Into the event's days, so its bundles run.
    const auto& bundle = GameState::Store->bundleStore->bundles.front();
    // The start date is read from the bundle itself, so the picture follows the data and does not
    // depend on the day the test runs.
    Clock::SetFixed(bundle->startDate + TimeSpan::FromHours(5));
    SetAmount(ItemType::crystals, 3000);
    SetAmount(ItemType::weaponScrap, 9000);
    auto* store = dynamic_cast<StoreSimpleScreen*>(UI::Store.get());
    store->Show();
    StepSeconds(1.5);
    EXPECT_TRUE(store->isCurrent());
    Shot("store_main_bundles");
    store->OpenSupplies();
    StepSeconds(1);
    EXPECT_TRUE(store->supplies->isCurrent());
    Shot("store_supplies");
    store->supplies->Back();
    StepSeconds(1);
    store->OpenOffers();
    StepSeconds(1);
    // This one is fatal because the lines below index the tab's toggles and take the front of its
    // content.
    ASSERT_TRUE(store->offers->isCurrent());
    EXPECT_FALSE(store->offers->content().empty());
    Shot("store_offers_resources");
    // Switching the toggle replaces the listed content, so it is checked for emptiness again
    // before its front panel is tapped.
    store->offers->toggles[0]->SetIsOn(true);
    StepFrames(2);
    ASSERT_FALSE(store->offers->content().empty());
    Shot("store_offers_bundles");
    store->offers->content().front()->OnTap();
    StepSeconds(1);
    EXPECT_TRUE(UI::BundleContent->isCurrent());
    Shot("store_bundle_content");
    UI::BundleContent->Back();
    StepSeconds(1);
    store->offers->Back();
    StepSeconds(1);
    UI::WeaponBundle->Show(bundle);
    StepSeconds(3.5);
    EXPECT_TRUE(UI::WeaponBundle->isCurrent());
    Shot("store_weapon_bundle");
    UI::WeaponBundle->Back();
    StepSeconds(1);
    auto crates = GameState::Store->GetCategory(StoreManager::kLootboxStore);
    store->OpenLootboxStore(crates->packages[1]);
    StepSeconds(2.5);
    // The carousel is an object inside the store, not a screen of its own, so the check covers its
    // parents too: it must be on and so must everything above it.
    EXPECT_TRUE(store->lootboxStore->gameObject()->activeInHierarchy());
    Shot("store_carousel");
}

} // namespace
} // namespace Grimward::Testing
