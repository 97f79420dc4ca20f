// The shipments' prices, free crates and save section, through the real root.
#include "tests/meta/ShipmentsFixture.h"

#include "game/arsenal/WeaponTag.h"
#include "game/foundation/ZVTimer.h"
#include "game/ui/DialogBoxPopup.h"

#include "engine/core/Clock.h"

namespace Grimward::Testing {
namespace {

// The cases share one running root, so each sets both balances itself and measures weapons and
// analytics against the counts it found.
TEST_F(ShipmentsTest, OneCrateSpendsAnArmyTokenBeforeCrystals) {
    struct Case {
        int tokens, crystals;
        bool granted;
        int tokensAfter, crystalsAfter, analytics;
    };
    // One crate costs 300 crystals: exactly 300 leaves 0, while 299 is refused and stays
    // untouched.
    const Case cases[] = {
        {2, 1000, true, 1, 1000, 0}, // a token, never crystals, no analytics
        {0, 300, true, 0, 0, 1},
        {0, 299, false, 0, 299, 0},
    };
    for (const Case& c : cases) {
        SetAmount(ItemType::armyShards, c.tokens);
        SetAmount(ItemType::crystals, c.crystals);
        // The analytics file keeps growing from case to case, so only the difference belongs to
        // this purchase.
        const int before = HardCurrencyEvents("armyCrate");
        const size_t owned = WeaponManager::ALL.size();
        // Hidden first, so that the check at the end sees only a dialog raised by this call.
        UI::DialogBox->gameObject()->SetActive(false);
        const auto weapon = Shipments().AddOne();
        EXPECT_EQ(weapon != nullptr, c.granted) << c.tokens << "/" << c.crystals;
        EXPECT_EQ(WeaponManager::ALL.size(), owned + (c.granted ? 1 : 0));
        EXPECT_EQ(Inventory().AmountOf(ItemType::armyShards), c.tokensAfter);
        EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), c.crystalsAfter);
        EXPECT_EQ(HardCurrencyEvents("armyCrate") - before, c.analytics);
        // A failed charge raises the insufficient-crystals dialog.
        EXPECT_EQ(UI::DialogBox->gameObject()->activeSelf(), !c.granted);
    }
}

TEST_F(ShipmentsTest, TenCratesAtExactlyTheirPriceGrantTenWeaponsAndSaveOnce) {
    // Ten crates cost 2700, the price of nine single ones at 300 each. One crystal less must grant
    // nothing, charge nothing and log nothing.
    SetAmount(ItemType::crystals, 2699);
    EXPECT_TRUE(Shipments().AddTen().empty());
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 2699);
    EXPECT_EQ(HardCurrencyEvents("armyCrate"), 0);

    SetAmount(ItemType::crystals, 2700);
    // Lets a save requested earlier be written before the file is removed, so that a file found
    // later can only come from the purchase.
    StepFrames(1);
    const auto savePath = dataDir() / "profile.bin";
    std::filesystem::remove(savePath);
    const size_t owned = WeaponManager::ALL.size();
    const auto weapons = Shipments().AddTen();
    ASSERT_EQ(weapons.size(), 10u);
    EXPECT_EQ(WeaponManager::ALL.size(), owned + 10);
    // The returned weapons are the ones appended to the owned list, in the same order.
    for (size_t i = 0; i < weapons.size(); ++i) EXPECT_EQ(weapons[i], WeaponManager::ALL[owned + i]);
    EXPECT_EQ(Inventory().AmountOf(ItemType::crystals), 0);
    // The ten crates are logged as one spend of the whole price, not as ten events.
    EXPECT_EQ(HardCurrencyEvents("2700"), 1);
    EXPECT_EQ(HardCurrencyEvents("\"ItemCount\":10"), 1);
    // The purchase only requests the save; the file is written during the next frame, which also
    // clears the request.
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    StepFrames(1);
    EXPECT_TRUE(std::filesystem::exists(savePath));
    EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired);
}

TEST_F(ShipmentsTest, RareAndEpicCratesAtAndBelowTheirPrice) {
    struct Case {
        ItemType token;
        int amount;
        bool rare; // BuyRare, else BuyEpic
        bool granted;
    };
    // Both crates cost 60 of their own shards, so 59 must be refused and kept.
    const Case cases[] = {{ItemType::rareShards, 60, true, true},
                          {ItemType::rareShards, 59, true, false},
                          {ItemType::eliteShards, 60, false, true},
                          {ItemType::eliteShards, 59, false, false}};
    for (const Case& c : cases) {
        SetAmount(c.token, c.amount);
        const auto weapon = c.rare ? Shipments().BuyRare() : Shipments().BuyEpic();
        EXPECT_EQ(weapon != nullptr, c.granted) << EnumName(c.token) << " " << c.amount;
        EXPECT_EQ(Inventory().AmountOf(c.token), c.granted ? 0 : c.amount);
        // A refused purchase returns null, so there is no rarity to look at.
        if (!weapon) continue;
        // The rare crate must give exactly Rare, while the epic crate is only required not to give
        // Common.
        if (c.rare)
            EXPECT_EQ(weapon->rarity, WeaponTag::Rare);
        else
            EXPECT_NE(weapon->rarity, WeaponTag::Common);
    }
}

TEST_F(ShipmentsTest, FreeCratesNeedActOneAndComeBackAtTheNextBoundary) {
    // Before act 1 is completed neither free crate is offered.
    EXPECT_FALSE(Shipments().freeAvailable());
    EXPECT_FALSE(Shipments().freeShopChestAvailable());
    CompleteAct1();
    // 05:59 UTC of the next day.
    Clock::SetFixed(DateTime(2025, 3, 15, 5, 59, 0, DateTimeKind::Utc));
    // Steps the game long enough for the timers to notice the moved clock.
    StepSeconds(1.1);
    ASSERT_TRUE(Shipments().freeAvailable());
    EXPECT_TRUE(Shipments().GetFree() != nullptr);
    EXPECT_FALSE(Shipments().freeAvailable());
    // Still short of 06:00, so another timer pass must not give the crate back.
    StepSeconds(1.1);
    EXPECT_FALSE(Shipments().freeAvailable());
    // One minute later the boundary at 06:00 UTC is reached and the claim is cleared, although the
    // crate was taken only just before.
    Clock::SetFixed(DateTime(2025, 3, 15, 6, 0, 0, DateTimeKind::Utc));
    StepSeconds(1.1);
    EXPECT_TRUE(Shipments().freeAvailable());
}

TEST_F(ShipmentsTest, TwoLaunchesInOneTwelveHourWindowGiveOneFreeShopCrate) {
    CompleteAct1();
    // 01:00 and 11:30 fall in the same window, which ends at 12:00 UTC.
    Clock::SetFixed(DateTime(2025, 3, 15, 1, 0, 0, DateTimeKind::Utc));
    StepSeconds(1.1);
    ASSERT_TRUE(Shipments().freeShopChestAvailable());
    Shipments().GetFreeShopChest();
    // The claim has to be in the save, since the relaunch rebuilds the game from it.
    GameState::SaveProfile();
    // Moved before the relaunch, so the new root starts at the later time.
    Clock::SetFixed(DateTime(2025, 3, 15, 11, 30, 0, DateTimeKind::Utc));
    Relaunch();
    StepSeconds(1.1);
    // Rules out the act 1 condition as the reason the crate is missing; what hides it is the
    // restored claim.
    EXPECT_TRUE(GameState::Activities->act1completed());
    EXPECT_FALSE(Shipments().freeShopChestAvailable());
    Clock::SetFixed(DateTime(2025, 3, 15, 12, 0, 0, DateTimeKind::Utc));
    StepSeconds(1.1);
    EXPECT_TRUE(Shipments().freeShopChestAvailable());
}

TEST_F(ShipmentsTest, CrystalsAloneDoNotMakeAShipmentAvailable) {
    CompleteAct1();
    SetAmount(ItemType::crystals, 10000);
    // With no shards left, the free crate is the only thing that can make a shipment available.
    for (ItemType token : {ItemType::armyShards, ItemType::rareShards, ItemType::eliteShards})
        SetAmount(token, 0);
    EXPECT_TRUE(Shipments().shipmentAvailable()); // the free crate
    Shipments().GetFree();
    EXPECT_FALSE(Shipments().shipmentAvailable());
    EXPECT_FALSE(Summon().notify());
    // 60 rare shards pay for a rare crate, which is enough to light the screen's badge.
    SetAmount(ItemType::rareShards, 60);
    EXPECT_TRUE(Summon().notify());
    // The 10000 crystals would cover the 2700 for ten crates, yet they do not count as
    // availability.
    EXPECT_FALSE(Shipments().premiumTenAvailable());
}

TEST_F(ShipmentsTest, SectionRoundTripAndMissingKeys) {
    // Only one of the two crates is claimed, so flags swapped on saving or loading would show.
    Shipments().GetFree();
    JSONNode saved = Shipments().GetObjectJSON();
    const std::vector<std::string> keys = {"freeChestTimer", "freeShopChestTimer", "freeChestClaimed",
                                           "freeShopChestClaimed"};
    EXPECT_EQ(saved.Keys(), keys);

    ShipmentsManager restored;
    restored.LoadFromJSON(saved);
    EXPECT_TRUE(restored.freeChestClaimed());
    EXPECT_FALSE(restored.freeShopChestClaimed());
    EXPECT_EQ(restored.freeChestTimer->invokeTime(), Shipments().freeChestTimer->invokeTime());
    EXPECT_EQ(restored.freeShopChestTimer->invokeTime(), Shipments().freeShopChestTimer->invokeTime());

    // An empty section: both claims open, both timers due at the next pass, which clears them again.
    ShipmentsManager empty;
    // Claimed before loading, so the empty section has to clear the flag rather than leave it as
    // it was.
    empty.GetFree();
    empty.LoadFromJSON(JSONNode::Object());
    EXPECT_FALSE(empty.freeChestClaimed());
    EXPECT_EQ(empty.freeChestTimer->invokeTime().Ticks(), 0);
    // Claimed again, because otherwise the flag would already be false and the timer pass would
    // prove nothing.
    empty.GetFree();
    StepSeconds(1.1);
    EXPECT_FALSE(empty.freeChestClaimed());
}

} // namespace
} // namespace Grimward::Testing
