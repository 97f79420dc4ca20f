// Cargo runs on the injectable clock: the cargo table, a ship's cycle, the summary and the save.
#include "game/missions/activities/RavenActivity.h"

#include "engine/core/Clock.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/RavenMainButton.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class RavenTest : public MissionsFixture {
protected:
    // Members are built in the order they are declared and each one feeds the next, so the order
    // matters. They are also built before SetUp runs, when the fixture has not yet put a profile
    // into GameState.
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<IdleActivity> idle = std::make_shared<IdleActivity>(progress);
    RavenActivity raven{idle};

    // Launches a ship the way the game data describes it: GetItem fills in the cargo and the trip
    // time, and both go to the slot.
    void Send(int ship, int cargo) {
        Item item;
        TimeSpan duration;
        raven.GetItem(cargo, item, duration);
        raven.ravens[size_t(ship)]->SendRaven(item, duration);
    }
};

TEST_F(RavenTest, CargoTable) {
    struct Case {
        int id;
        ItemType type;
        int minAmount, maxAmount;
        TimeSpan trip;
    };
    // Equal bounds mean a fixed amount, while ids 3 and 5 draw theirs, for example 50 to 199
    // crystals with both ends allowed. The ids 6 and -1 lie outside 0 to 5 and both fall back to
    // 720 credits for a one-minute trip. The credit amounts are those at progress 0, which the
    // fake source keeps throughout.
    const Case cases[] = {
        {0, ItemType::credits, 2160, 2160, TimeSpan::FromMinutes(1)},
        {1, ItemType::weaponXP, 1500, 1500, TimeSpan::FromHours(1)},
        {2, ItemType::metal, 4, 4, TimeSpan::FromHours(1)},
        {3, ItemType::crystals, 50, 199, TimeSpan::FromHours(6)},
        {4, ItemType::yellowEnergy, 5, 5, TimeSpan::FromHours(6)},
        {5, ItemType::rareShards, 10, 29, TimeSpan::FromHours(6)},
        {6, ItemType::credits, 720, 720, TimeSpan::FromMinutes(1)},
        {-1, ItemType::credits, 720, 720, TimeSpan::FromMinutes(1)},
    };
    // Forty draws for each id, because a single one would say little about the range of a drawn
    // amount.
    for (const auto& c : cases)
        for (int draw = 0; draw < 40; ++draw) {
            // Declared inside the loop, so a value left from an earlier draw cannot satisfy the
            // checks.
            Item item;
            TimeSpan trip;
            raven.GetItem(c.id, item, trip);
            EXPECT_EQ(item.itemType, c.type) << c.id;
            EXPECT_GE(item.amount, c.minAmount) << c.id;
            EXPECT_LE(item.amount, c.maxAmount) << c.id;
            EXPECT_EQ(trip, c.trip) << c.id;
        }
}

TEST_F(RavenTest, ShipCycleOnTheWallClockPaysOnce) {
    RavenSlot& ship = *raven.ravens[0];
    ship.ClaimReward(); // nothing to collect on a ship at home
    EXPECT_EQ(Amount(ItemType::credits), 0);
    // Cleared so that a request seen after Send can only come from the launch.
    GameState::profileSaveOnLateUpdateRequired = false;
    Send(0, 0);
    EXPECT_TRUE(SaveRequested());
    EXPECT_EQ(ship.status(), RavenSlotStatus::InProgress);
    // An exact comparison works because time moves here only when the test advances the clock.
    EXPECT_EQ(ship.timeLeft(), TimeSpan::FromMinutes(1));
    // Claims right after the launch and again at 59 seconds must pay nothing and must not end the
    // trip.
    ship.ClaimReward();
    Clock::Advance(TimeSpan::FromSeconds(59));
    ship.ClaimReward();
    EXPECT_EQ(ship.status(), RavenSlotStatus::InProgress);
    EXPECT_EQ(Amount(ItemType::credits), 0);
    // 59 + 2 makes 61 seconds, one past the end of the trip. The status changes with the clock
    // alone, and the time left goes below zero instead of stopping there.
    Clock::Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(ship.status(), RavenSlotStatus::Completed);
    EXPECT_LT(ship.timeLeft(), TimeSpan::Zero);
    GameState::profileSaveOnLateUpdateRequired = false;
    ship.ClaimReward();
    // The first claim has sent the ship home, so the second finds nothing to collect and the total
    // stays at 2160 instead of 4320.
    ship.ClaimReward();
    EXPECT_EQ(Amount(ItemType::credits), 2160);
    EXPECT_EQ(ship.status(), RavenSlotStatus::ReadyToLaunch);
    EXPECT_TRUE(SaveRequested());
}

TEST_F(RavenTest, AvailabilityArrivalAndSummary) {
    struct Case {
        std::vector<std::pair<int, int>> sends; // (ship, cargo)
        double minutesLater;
        int available;
        bool arrived;
        TimeSpan eta;
        std::string summary;
    };
    // The ETA is that of the ship under way that arrives soonest: with trips of one and six hours
    // it is one hour. In the fifth row two minutes have passed, so the one-minute ship has arrived
    // and the six-hour ships have 360 - 2 = 358 minutes left; the text then reports the arrival
    // and not the ETA. With no ship under way the ETA is zero. Arrived ships count as available,
    // so the last row has 3.
    const Case cases[] = {
        {{}, 0, 3, false, TimeSpan::Zero, "<color=white>3</color> ships available\n"},
        {{{0, 0}},
         0,
         2,
         false,
         TimeSpan::FromMinutes(1),
         "<color=white>2</color> ships available\n<color=yellow>Vessel arrives in</color> <color=lime>1m "
         "0sec</color>"},
        {{{0, 1}, {1, 3}},
         0,
         1,
         false,
         TimeSpan::FromHours(1),
         "<color=white>1</color> ship available\n<color=yellow>Vessel arrives in</color> <color=lime>1h "
         "0min</color>"},
        {{{0, 1}, {1, 3}, {2, 4}},
         0,
         0,
         false,
         TimeSpan::FromHours(1),
         "No ships available\n<color=yellow>Vessel arrives in</color> <color=lime>1h 0min</color>"},
        {{{0, 0}, {1, 3}, {2, 4}},
         2,
         1,
         true,
         TimeSpan::FromMinutes(358),
         "<color=white>1</color> ship available\n<color=yellow>CARGO ARRIVED</color>"},
        {{{0, 0}},
         2,
         3,
         true,
         TimeSpan::Zero,
         "<color=white>3</color> ships available\n<color=yellow>CARGO ARRIVED</color>"},
    };
    for (const auto& c : cases) {
        // Each row gets its own ships. The clock keeps running from row to row, which does not
        // matter because trips are measured from the moment of sending.
        RavenActivity activity(idle);
        for (const auto& [ship, cargo] : c.sends) {
            Item item;
            TimeSpan trip;
            activity.GetItem(cargo, item, trip);
            activity.ravens[size_t(ship)]->SendRaven(item, trip);
        }
        Clock::Advance(TimeSpan::FromMinutes(c.minutesLater));
        EXPECT_EQ(activity.ravensAvailable(), c.available) << c.summary;
        EXPECT_EQ(activity.cargoArrived(), c.arrived) << c.summary;
        EXPECT_EQ(activity.nextETA(), c.eta) << c.summary;
        EXPECT_EQ(RavenMainButton::InfoText(activity), c.summary);
    }
}

TEST_F(RavenTest, SaveRoundTripAndAShipThatArrivedWhileClosed) {
    Send(1, 4);
    // Goes through text and back, so the check covers what would stand in a file and not just the
    // nodes in memory.
    const JSONNode saved = JSONNode::Parse(raven.GetObjectJSON().ToString(0));
    ASSERT_TRUE(saved.IsArray());
    ASSERT_EQ(saved.Count(), 3);
    // A ship at home stores its status and nothing else.
    EXPECT_EQ(saved[0].Keys(), (std::vector<std::string>{"ravenStatus"}));
    EXPECT_EQ(saved[1]["ravenStatus"].Value(), "InProgress");
    EXPECT_EQ(saved[1]["itemType"].Value(), "yellowEnergy");
    EXPECT_EQ(saved[1]["itemAmount"].AsInt(), 5);

    // Seven hours outlast the six-hour trip. The text still says InProgress, yet the loaded ship
    // must report Completed, because its arrival is judged by the clock after loading.
    Clock::Advance(TimeSpan::FromHours(7)); // the game was closed
    RavenActivity restarted(idle);
    restarted.LoadFromJSON(saved);
    EXPECT_EQ(restarted.ravens[0]->status(), RavenSlotStatus::ReadyToLaunch);
    EXPECT_EQ(restarted.ravens[1]->status(), RavenSlotStatus::Completed);
    EXPECT_TRUE(restarted.cargoArrived());
    restarted.ravens[1]->ClaimReward();
    EXPECT_EQ(Amount(ItemType::yellowEnergy), 5);
}

TEST_F(RavenTest, BadSavedShipsAreReadyToLaunch) {
    // An end time one hour ahead, so the intact ship still reads as under way. A double holds
    // whole numbers exactly only up to 2^53, so the count may be rounded, by far less than that
    // hour.
    const double ticks = double((Clock::UtcNow() + TimeSpan::FromHours(1)).Ticks());
    const std::string time = std::to_string(static_cast<long long>(ticks));
    struct Case {
        std::string ship;
        RavenSlotStatus status;
    };
    // Only the first ship is intact. The others have, in turn, an unknown status, no end time, no
    // item type, an amount of 0 and an unknown item type, and each of these must free the ship
    // instead of loading half a trip.
    const Case cases[] = {
        {R"({"ravenStatus":"InProgress","missionEndTime":)" + time +
             R"(,"itemType":"credits","itemAmount":10})",
         RavenSlotStatus::InProgress},
        {R"({"ravenStatus":"Sailing","missionEndTime":)" + time + R"(,"itemType":"credits","itemAmount":10})",
         RavenSlotStatus::ReadyToLaunch},
        {R"({"ravenStatus":"InProgress","itemType":"credits","itemAmount":10})",
         RavenSlotStatus::ReadyToLaunch},
        {R"({"ravenStatus":"Completed","missionEndTime":)" + time + R"(,"itemAmount":10})",
         RavenSlotStatus::ReadyToLaunch},
        {R"({"ravenStatus":"InProgress","missionEndTime":)" + time +
             R"(,"itemType":"credits","itemAmount":0})",
         RavenSlotStatus::ReadyToLaunch},
        {R"({"ravenStatus":"InProgress","missionEndTime":)" + time +
             R"(,"itemType":"nonsense","itemAmount":3})",
         RavenSlotStatus::ReadyToLaunch},
    };
    for (const auto& c : cases) {
        RavenActivity activity(idle);
        // The array holds the ship under test and a null for the second ship, with no entry at all
        // for the third. A null entry must load as ready to launch too.
        activity.LoadFromJSON(JSONNode::Parse("[" + c.ship + ", null]"));
        EXPECT_EQ(activity.ravens[0]->status(), c.status) << c.ship;
        EXPECT_EQ(activity.ravens[1]->status(), RavenSlotStatus::ReadyToLaunch);
        if (c.status == RavenSlotStatus::ReadyToLaunch) {
            // Even when it reads as arrived later, a freed ship pays nothing.
            Clock::Advance(TimeSpan::FromHours(2));
            activity.ravens[0]->ClaimReward();
            // The inventory is shared by all rows, so 0 holds only because the intact ship of the
            // first row is not claimed.
            EXPECT_EQ(Amount(ItemType::credits), 0) << c.ship;
        }
    }
    // The unknown status name must appear in the log, so the bad entry is not dropped silently.
    EXPECT_TRUE(log().Contains("Sailing"));
    RavenActivity untouched(idle);
    // An object where an array is expected must leave the three ships as they were.
    untouched.LoadFromJSON(JSONNode::Parse(R"({"ravenStatus":"InProgress"})"));
    EXPECT_EQ(untouched.ravensAvailable(), 3);
}

TEST_F(RavenTest, ShipsTravelInTheLevelsSection) {
    LevelManager hub(NewProfile());
    Item item;
    TimeSpan trip;
    hub.raven->GetItem(5, item, trip);
    hub.raven->ravens[2]->SendRaven(item, trip);
    // The second hub has its own profile, so the ship can reach it only through the JSON.
    LevelManager loaded(NewProfile());
    loaded.LoadObjectFromJSON(JSONNode::Parse(hub.GetObjectJSON().ToString(0)));
    EXPECT_EQ(loaded.raven->ravens[2]->status(), RavenSlotStatus::InProgress);
    // Cargo 5 has a drawn amount, so the loaded item is compared with the one sent and not with a
    // fixed number.
    EXPECT_EQ(loaded.raven->ravens[2]->item(), item);
}

} // namespace
} // namespace Grimward
