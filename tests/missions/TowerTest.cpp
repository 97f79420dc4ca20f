/*
 * Checks the tower activity, which holds one endless climb: a floor number in tier, the level that
 * describes it and the grid on which it is played. Progress 6 unlocks it, StartMission builds a
 * grid when there is none, and completing that grid raises tier, replaces the grid and asks for a
 * save. Saved floors are loaded directly to reach high floors without climbing. The tests also
 * cover what a restart keeps and how unusable save data is brought back to a playable floor.
 */
#include "game/missions/activities/TowerDailyActivity.h"

#include "game/arsenal/Weapon.h"
#include "game/foundation/EventManager.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/Level.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class TowerTest : public MissionsFixture {
protected:
    // Builds the smallest save of an unlocked tower. It has no grid, so the caller has to run
    // StartMission before reading one.
    static JSONNode FloorSave(int floor) {
        return JSONNode::Parse(R"({"locked":false,"tier":)" + std::to_string(floor) + "}");
    }
};

TEST_F(TowerTest, RewardCurve) {
    struct Case {
        int floor, crystals, credits, metal;
        ItemType shards;
        int shardAmount;
    };
    // Milestone floors are set beside their neighbours to show the steps. Floor 100 pays 80
    // crystals while 99 and 101 pay 40, and the listed floors divisible by ten give elite shards
    // where the others give rare ones.
    const Case cases[] = {
        {1, 20, 1000, 10, ItemType::rareShards, 5},     {5, 40, 1200, 10, ItemType::rareShards, 5},
        {10, 40, 1900, 10, ItemType::eliteShards, 10},  {50, 60, 20300, 15, ItemType::eliteShards, 10},
        {99, 40, 71600, 20, ItemType::rareShards, 10},  {100, 80, 73000, 25, ItemType::eliteShards, 20},
        {101, 40, 79000, 25, ItemType::rareShards, 10}, {200, 140, 802000, 45, ItemType::eliteShards, 30},
    };
    for (const Case& c : cases) {
        const auto amounts = RewardAmounts(*TowerDailyActivity::TowerReward(c.floor));
        // The order of the items is checked too; other code in these tests reads credits at index
        // 1.
        const std::vector<Item> expected = {Item(ItemType::crystals, c.crystals),
                                            Item(ItemType::credits, c.credits),
                                            Item(ItemType::metal, c.metal), Item(c.shards, c.shardAmount)};
        EXPECT_EQ(amounts, expected) << "floor " << c.floor;
    }
}

TEST_F(TowerTest, FloorsLengthsAndPower) {
    struct Case {
        int floor, length;
    };
    // Floors divisible by five are one longer: 14 has length 7 and 15 has 8. Required power and
    // enemy health both follow floor + 50, so floor 37 asks for 87.
    const Case cases[] = {{1, 7}, {4, 7}, {5, 8}, {10, 8}, {14, 7}, {15, 8}, {37, 7}};
    for (const Case& c : cases) {
        TowerDailyActivity tower(6);
        tower.LoadObjectFromJSON(FloorSave(c.floor));
        tower.StartMission();
        ASSERT_TRUE(tower.grid);
        EXPECT_EQ(tower.grid->uid, "T" + std::to_string(c.floor));
        EXPECT_EQ(tower.grid->name, "Argent Tower // Floor " + std::to_string(c.floor));
        EXPECT_EQ(tower.grid->length(), c.length) << c.floor;
        EXPECT_FLOAT_EQ(tower.grid->combatManager->requiredDPS, float(c.floor + 50));
        EXPECT_EQ(tower.level->uid, "Tower");
        EXPECT_FLOAT_EQ(tower.level->enemyHealthScale, float(c.floor + 50));
        EXPECT_EQ(tower.grid->reward, tower.level->reward);
        EXPECT_EQ(tower.mapDescription(), "FLOOR " + std::to_string(c.floor));
    }
}

TEST_F(TowerTest, ClearedGridClimbsAndSaves) {
    TowerDailyActivity tower(6);
    EventManager::TriggerEventGameProgressUpdated(6);
    ASSERT_FALSE(tower.locked);
    ASSERT_TRUE(tower.grid);
    EXPECT_EQ(tower.grid->uid, "T1");
    int climbed = 0;
    const auto token = EventManager::StartListening(ZVEvent::TowerLevelCompleted, [&] { ++climbed; });
    // The copied pointer keeps the finished grid alive after the tower replaces it, so its
    // completion can be raised a second time below.
    auto first = tower.grid;
    // Cleared first, so that the save request seen later can only come from the completion.
    GameState::profileSaveOnLateUpdateRequired = false;
    first->onGridCompleted();
    EXPECT_EQ(tower.tier, 2);
    EXPECT_EQ(tower.grid->uid, "T2");
    EXPECT_TRUE(SaveRequested());
    // The old run no longer advances the tower.
    first->onGridCompleted();
    EXPECT_EQ(tower.tier, 2);
    EXPECT_EQ(climbed, 1);
    // A direct battle: only a win climbs.
    MissionResults lost;
    lost.status = MissionStatus::Retreat;
    tower.OnLevelCompleted(lost);
    EXPECT_EQ(tower.tier, 2);
    lost.status = MissionStatus::Win;
    tower.OnLevelCompleted(lost);
    EXPECT_EQ(tower.tier, 3);
    // The listener captures a local counter by reference and must be gone before the function
    // returns.
    EventManager::StopListening(ZVEvent::TowerLevelCompleted, token);
}

TEST_F(TowerTest, RestartContinuesTheSavedGrid) {
    TowerDailyActivity tower(6);
    tower.LoadObjectFromJSON(FloorSave(37));
    tower.StartMission();
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    // Five slots with one weapon; the empty ones are left out when GetGridWeapons returns the
    // list.
    tower.grid->combatManager->SetWeapons({rifle, nullptr, nullptr, nullptr, nullptr});
    const std::string text = tower.GetObjectJSON().ToString(0);
    EXPECT_EQ(JSONNode::Parse(text).Keys(), (std::vector<std::string>{"locked", "tier", "grid"}));

    TowerDailyActivity restored(6);
    restored.LoadObjectFromJSON(JSONNode::Parse(text));
    EXPECT_EQ(restored.tier, 37);
    EXPECT_EQ(restored.level->name, "Argent Tower // Floor 37");
    EXPECT_EQ(RewardAmounts(*restored.level->reward), RewardAmounts(*TowerDailyActivity::TowerReward(37)));
    EXPECT_EQ(restored.GetGridWeapons(), (std::vector<std::shared_ptr<Weapon>>{rifle}));
    // Saving the restored tower must give the same text, which shows that the run was read back
    // and not rebuilt. The rifle is found again as the same object because the inventory is still
    // in place.
    EXPECT_EQ(restored.GetObjectJSON().ToString(0), text);
}

// Removing a weapon empties its slot but keeps the remembered set, so the set still exists and its
// first entry is null.
TEST_F(TowerTest, RemovedWeaponLeavesTheRememberedLoadout) {
    TowerDailyActivity tower(6);
    EventManager::TriggerEventGameProgressUpdated(6);
    auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    tower.StartSelectedLevel(WeaponSet(std::vector<std::shared_ptr<Weapon>>{pistol, nullptr, nullptr}));
    ASSERT_TRUE(tower.lastSelectedWeapon());
    EventManager::TriggerEventWeaponRemoved(pistol);
    EXPECT_FALSE((*tower.lastSelectedWeapon())[0]);
}

TEST_F(TowerTest, SavedFloorOutsideTheTowerIsBroughtInside) {
    struct Case {
        const char* text;
        int floor;
    };
    const int top = TowerDailyActivity::kMaxTier;
    // Values are held between 1 and kMaxTier, and what is not a number counts as floor 1.
    // Fractions are cut, so 12.7 gives 12. The value 1e30 does not fit an int and has to be
    // limited before conversion, as C++ leaves such a conversion undefined.
    const Case cases[] = {
        {R"({"locked":false})", 1},
        {R"({"locked":false,"tier":0})", 1},
        {R"({"locked":false,"tier":-4})", 1},
        {R"({"locked":false,"tier":-2147483648})", 1},
        {R"({"locked":false,"tier":"high"})", 1},
        {R"({"locked":false,"tier":[3]})", 1},
        {R"({"locked":false,"tier":12.7})", 12},
        {R"({"locked":false,"tier":2147483647})", top},
        {R"({"locked":false,"tier":1e30})", top},
    };
    for (const Case& c : cases) {
        TowerDailyActivity tower(6);
        tower.LoadObjectFromJSON(JSONNode::Parse(c.text));
        EXPECT_EQ(tower.tier, c.floor) << c.text;
        EXPECT_EQ(tower.mapDescription(), "FLOOR " + std::to_string(c.floor)) << c.text;
        // Index 1 is credits, and 1000 is what floor 1 pays. An overflow at the top floor would
        // show up here as a smaller or negative amount.
        EXPECT_GE(RewardAmounts(*tower.level->reward)[1].amount, 1000) << c.text;
    }
}

// A saved run with nothing to play would hold the floor for ever: START FLOOR builds a fresh one.
TEST_F(TowerTest, SavedGridWithoutCellsCountsAsNoGrid) {
    // The saves differ in what is missing: no length, a negative length, a normal length with an
    // empty cell list, and an empty object. A length alone does not make a grid playable.
    const char* grids[] = {
        R"({"uid":"T3","name":"x","length":0,"hexGrid":[]})",
        R"({"uid":"T3","name":"x","length":-5})",
        R"({"uid":"T3","name":"x","length":7,"hexGrid":[]})",
        R"({})",
    };
    for (const char* saved : grids) {
        TowerDailyActivity tower(6);
        tower.LoadObjectFromJSON(JSONNode::Parse(std::string(R"({"locked":false,"tier":3,"grid":)") + saved + "}"));
        EXPECT_FALSE(tower.grid) << saved;
        // The discarded grid must not be written out again, or the next start of the game would
        // read it once more.
        EXPECT_FALSE(tower.GetObjectJSON().HasKey("grid")) << saved;
        tower.StartMission();
        ASSERT_TRUE(tower.grid) << saved;
        EXPECT_GT(tower.grid->hexGrid().Count(), 0u) << saved;
        EXPECT_EQ(tower.grid->uid, "T3") << saved;
    }
}

} // namespace
} // namespace Grimward
