/*
 * Pins down what the warehouse activity charges, pays and keeps between attempts. Each test builds
 * its own activity, while the inventory it is measured against belongs to the shared
 * GameState::profile. The last test follows one level through a loss, a start and a completion, so
 * its steps depend on their order.
 */
#include "game/missions/activities/WarehouseDailyActivity.h"

#include "game/foundation/EventManager.h"
#include "game/foundation/Price.h"
#include "game/missions/Level.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class WarehouseTest : public MissionsFixture {};

TEST_F(WarehouseTest, TheLevelCostsOneEnergyAndPaysTwentyCredits) {
    WarehouseDailyActivity warehouse;
    const auto& level = warehouse.level();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->uid, "Warehouse level");
    EXPECT_EQ(level->name, "UID: Warehouse level");
    EXPECT_FLOAT_EQ(level->timeLimit, 25);
    EXPECT_FLOAT_EQ(level->enemyHealthScale, 300);
    EXPECT_EQ(RewardAmounts(*level->reward), (std::vector<Item>{Item(ItemType::credits, 20)}));
    ASSERT_TRUE(level->requiredEnergy);
    EXPECT_EQ(level->requiredEnergy->item(), Item(ItemType::yellowEnergy, 1));
}

TEST_F(WarehouseTest, EnergyDecidesWhetherTheStartGoesOn) {
    struct Case {
        int energy;
        bool affordable;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, true}}) {
        // Whatever is already owned is removed first, so c.energy is the exact total: the last
        // case clears the 1 left by the case before, then adds 3.
        const int owned = Amount(ItemType::yellowEnergy);
        GameState::profile->inventory->Remove(ItemType::yellowEnergy, owned);
        GameState::profile->inventory->Add(ItemType::yellowEnergy, c.energy);
        WarehouseDailyActivity warehouse;
        // The level costs 1, so 0 falls just short, 1 is exactly enough and 3 leaves a surplus.
        EXPECT_EQ(warehouse.level()->requiredEnergy->chargeAvailable(), c.affordable) << c.energy;
        // Nothing is charged by the start itself: the planning screen charges when the battle starts.
        warehouse.StartMission();
        EXPECT_EQ(Amount(ItemType::yellowEnergy), c.energy);
    }
}

TEST_F(WarehouseTest, ALostLevelIsKeptAWonOneReplaced) {
    WarehouseDailyActivity warehouse;
    auto first = warehouse.UpdateAndReturnLevel();
    MissionResults lost;
    lost.status = MissionStatus::Killed;
    warehouse.OnLevelCompleted(lost);
    EXPECT_EQ(warehouse.UpdateAndReturnLevel(), first);
    int started = 0;
    const auto token = EventManager::StartListening(ZVEvent::WarehouseStarted, [&] { ++started; });
    warehouse.StartSelectedLevel(WeaponSet());
    // The listener captures the local counter by reference, so it must be removed before the test
    // returns.
    EventManager::StopListening(ZVEvent::WarehouseStarted, token);
    EXPECT_EQ(started, 1);
    first->SetCompleteAndGetReward();
    // This is the whole balance, not a difference, so it also shows that the loss above paid no
    // credits.
    EXPECT_EQ(Amount(ItemType::credits), 20);
    auto second = warehouse.UpdateAndReturnLevel();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isCompleted());
}

} // namespace
} // namespace Grimward
