/*
 * Checks how energy grows with time, is bought for crystals and is saved. EnergyRefiller adds one
 * yellow unit per 6 minutes up to a cap of 20, counting the time the game was closed when a saved
 * section is loaded. The tests jump the clock and then run frames, because regeneration and the
 * daily price reset happen in once-a-second updates. Purchases and unclamped additions may go
 * above the cap; regeneration may not.
 */
#include "SceneFixture.h"

#include "game/foundation/EnergyGenerator.h"
#include "game/foundation/EnergyRefiller.h"
#include "game/foundation/ZVTimer.h"

#include <climits>

using namespace Grimward;

// Adds the refiller to the scene's services for each test, after the base fixture has built them.
class EnergyTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        refiller = services->AddComponent<EnergyRefiller>();
    }

    int energy() { return inventory().AmountOf(ItemType::yellowEnergy); }
    void SetEnergy(int amount) {
        // Writes the slot directly, so a test can start from an exact amount, including values
        // such as INT_MIN that normal play would not produce.
        inventory().inventory[static_cast<size_t>(ItemType::yellowEnergy)] = amount;
    }

    // Builds the saved form by hand so that the last regeneration time can be placed in the past
    // or the future. Ticks are stored as a double, as JSON numbers are.
    JSONNode SavedSection(DateTime lastRegenLocal, bool withTimer = true) {
        JSONNode node = JSONNode::Object();
        if (withTimer) node["energyPurchaseTimer"] = refiller->timer->GetObjectJSON();
        node["lastRegenTime"] = static_cast<double>(lastRegenLocal.Ticks());
        return node;
    }

    // The wall clock jumps; then a little over a second of frames lets the once-a-second checks run.
    void Pass(TimeSpan span) {
        Clock::Advance(span);
        // Frames are limited to 1.1 seconds, enough for a once-a-second check, so that a jump of
        // hours does not run hours of frames.
        Application::StepSeconds(std::min(span.TotalSeconds(), 1.1));
    }

    EnergyRefiller* refiller = nullptr;
};

TEST_F(EnergyTest, LoadingGrantsTheClosedTimeOnce) {
    SetEnergy(10);
    refiller->LoadObjectFromJSON(SavedSection(Clock::Now() - TimeSpan::FromMinutes(20)));
    // Twenty minutes hold three full periods of 6 minutes, giving 10 + 3. The remaining 2 minutes
    // are kept and count towards the next unit.
    EXPECT_EQ(energy(), 13);
    Pass(TimeSpan::FromSeconds(1.1));
    // The frames after loading must not grant the closed time a second time.
    EXPECT_EQ(energy(), 13);
    // The next unit is due 24 minutes after the saved time, 4 minutes after loading.
    Pass(TimeSpan::FromMinutes(3.9));
    EXPECT_EQ(energy(), 13);
    Pass(TimeSpan::FromMinutes(0.2));
    EXPECT_EQ(energy(), 14);
}

TEST_F(EnergyTest, LoadingStopsAtTheCap) {
    struct Case {
        int held;
        TimeSpan closed;
        int expected;
    };
    // Two hours would be worth 20 units, but 19 rises just to 20, and 25 is neither raised nor cut
    // down. A saved time in the future grants nothing, and neither does 5 minutes, which is less
    // than one period.
    const Case cases[] = {
        {19, TimeSpan::FromHours(2), 20},
        {25, TimeSpan::FromHours(2), 25},
        {5, TimeSpan::FromMinutes(-30), 5},
        {5, TimeSpan::FromMinutes(5), 5},
    };
    for (const auto& c : cases) {
        SetEnergy(c.held);
        refiller->LoadObjectFromJSON(SavedSection(Clock::Now() - c.closed));
        EXPECT_EQ(energy(), c.expected) << c.held;
    }
    SetEnergy(0);
    refiller->LoadObjectFromJSON(JSONNode::Object()); // no "timers" section at all
    // With nothing saved the refiller fills energy up to the cap.
    EXPECT_EQ(energy(), 20);
}

TEST_F(EnergyTest, SpendingBelowTheCapRestartsTheCount) {
    SetEnergy(20);
    Pass(TimeSpan::FromMinutes(30));
    EXPECT_EQ(energy(), 20);
    // At the cap the countdown stays at a full period, so 30 idle minutes are not stored up for
    // later.
    EXPECT_EQ(refiller->remainingTime(), TimeSpan::FromMinutes(6));
    inventory().Remove(ItemType::yellowEnergy, 1);
    Pass(TimeSpan::FromSeconds(1.1));
    // The count starts at the moment of spending, so the next unit is almost a full 6 minutes
    // away.
    EXPECT_GT(refiller->remainingTime(), TimeSpan::FromMinutes(5.9));
    EXPECT_EQ(energy(), 19);
    Pass(TimeSpan::FromMinutes(6.1));
    EXPECT_EQ(energy(), 20);
}

TEST_F(EnergyTest, RefillPriceRisesDuringTheUtcDay) {
    inventory().Add(ItemType::crystals, 1000);
    SetEnergy(15);
    EXPECT_EQ(refiller->refillPrice().item().amount, 150);
    EXPECT_TRUE(refiller->PurchaseEnergy());
    // A refill adds 20 units without clamping, so 15 becomes 35 and the second purchase brings it
    // to 55.
    EXPECT_EQ(energy(), 35);
    EXPECT_EQ(refiller->refillPrice().item().amount, 300);
    EXPECT_TRUE(refiller->PurchaseEnergy());
    // The price rises with the number of purchases: 150 + 300 = 450 of the 1000 crystals.
    EXPECT_EQ(inventory().AmountOf(ItemType::crystals), 550);

    // Midnight: the refill timer resets the count on the updater's next pass.
    Pass(TimeSpan::FromHours(12) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(refiller->refillPrice().item().amount, 150);
    EXPECT_EQ(energy(), 55); // above the cap nothing regenerates
}

TEST_F(EnergyTest, UnpaidRefillAddsNothing) {
    std::vector<ItemType> shortTypes;
    inventory().onInsufficientCurrency.Add([&](ItemType t) { shortTypes.push_back(t); });
    // One crystal less than the price of 150.
    inventory().Add(ItemType::crystals, 149);
    SetEnergy(3);
    EXPECT_FALSE(refiller->PurchaseEnergy());
    EXPECT_EQ(energy(), 3);
    // The count sets the next price, so a failed purchase must not raise it.
    EXPECT_EQ(refiller->purchaseCount, 0);
    EXPECT_EQ(shortTypes, std::vector<ItemType>{ItemType::crystals});
}

TEST_F(EnergyTest, AddEnergyAcceptsOnlyEnergyAndClamps) {
    SetEnergy(18);
    // The last argument turns on clamping: 18 + 5 stops at 20, while the unclamped call below goes
    // on to 25.
    refiller->AddEnergy(ItemType::yellowEnergy, 5, true);
    EXPECT_EQ(energy(), 20);
    refiller->AddEnergy(ItemType::yellowEnergy, 5, true);
    EXPECT_EQ(energy(), 20);
    refiller->AddEnergy(ItemType::yellowEnergy, 5, false);
    EXPECT_EQ(energy(), 25);
    // Other item types are ignored, but red energy is accepted and has the same cap of 20.
    refiller->AddEnergy(ItemType::credits, 5, false);
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 0);
    refiller->AddEnergy(ItemType::redEnergy, 50, true);
    EXPECT_EQ(inventory().AmountOf(ItemType::redEnergy), 20);
}

// The room left under the cap is taken in 64 bits: no held amount can overflow it.
TEST_F(EnergyTest, RoomUnderTheCapNeverOverflows) {
    // The room is 20 - INT_MIN, which is more than an int can hold. In 32 bits it could wrap to a
    // negative number, and the 5 units would be lost.
    SetEnergy(INT_MIN);
    refiller->AddEnergy(ItemType::yellowEnergy, 5, true);
    EXPECT_EQ(energy(), INT_MIN + 5);
    // Here the room is negative, and the held amount must stay as it is instead of being reduced
    // to the cap.
    SetEnergy(INT_MAX);
    refiller->AddEnergy(ItemType::yellowEnergy, 5, true);
    EXPECT_EQ(energy(), INT_MAX);
}

TEST_F(EnergyTest, SectionForm) {
    JSONNode node = refiller->GetObjectJSON();
    // The order of the keys is part of the check, not just their presence.
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"energyPurchaseTimer", "lastRegenTime"}));
    // Large tick counts lose their lowest digits in a double, and the clock may move slightly, so
    // the comparison allows a margin.
    EXPECT_NEAR(node["lastRegenTime"].AsDouble(), static_cast<double>(Clock::Now().Ticks()), 1e4);
}

// The earlier scheme still works when something builds it.
TEST_F(EnergyTest, DormantGeneratorsDeliverOneUnitPerPeriodUpToTheCap) {
    // Constructing the manager is enough; no method is called on it, and the stepped frames do the
    // delivering. It has to stay alive until the last of them.
    EnergyManager manager;
    SetEnergy(19);
    Clock::Advance(TimeSpan::FromMinutes(13));
    StepSeconds(1.1);
    EXPECT_EQ(energy(), 20);
    // Thirteen minutes bring exactly one red unit.
    EXPECT_EQ(inventory().AmountOf(ItemType::redEnergy), 1);
    Clock::Advance(TimeSpan::FromMinutes(13));
    StepSeconds(1.1);
    // Yellow reached the cap in the first round, so another thirteen minutes add nothing to it.
    EXPECT_EQ(energy(), 20);
}
