/*
 * Plays hive runs through their shared TheHiveGrid interface and checks events, reset, saving and
 * repeatability. A grid is constructed, filled by CreateGrid and then advanced by OnHexCompleted,
 * which changes room states, may add rooms, and notifies the listeners. The tests look up rooms by
 * position or state, complete them, and read the counters, the completed flag and the combat
 * manager. Saves are checked by building a second grid from the JSON of the first.
 */
#include "game/arsenal/RewardContainer.h"
#include "game/hive/DynamicHiveGridConstructor.h"
#include "game/hive/HiddenHexTreeHiveGridConstructor.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TreeHiveGridConstructor.h"

#include "tests/hive/HiveTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Grimward {
namespace {

class TheHiveGridTest : public HiveTest {};

// Records what the listeners of a run see, in order.
struct Listener {
    // Not owned, and it must be set before the first event, since both handlers read the grid's
    // flag through it.
    TheHiveGrid* grid = nullptr;
    std::vector<std::string> seen;
    // The flag's value at the moment of the call is recorded in the text, so the log shows whether
    // completed was set before or after each event.
    void OnUpdated() { seen.push_back(grid->completed ? "updated(completed)" : "updated"); }
    void OnCompleted() { seen.push_back(grid->completed ? "completed(completed)" : "completed"); }
};

TEST_F(TheHiveGridTest, CompletingTheFinalHexUpdatesBeforeCompleting) {
    // A tree of length 2 has its final room at {0, 2} above the open rooms {1, 1} and {-1, 1}.
    // Coordinates are written r first and then q, where q is the row.
    TreeHiveGridConstructor grid("T1", "Argent Tower // Floor 1", 2, 51.0f);
    grid.CreateGrid();
    Listener listener{&grid, {}};
    grid.onHexUpdated.Add(&listener, &Listener::OnUpdated);
    grid.onGridCompleted.Add(&listener, &Listener::OnCompleted);

    grid.OnHexCompleted(grid.GetHex({1, 1}));
    EXPECT_EQ(listener.seen, std::vector<std::string>{"updated"});
    EXPECT_FALSE(grid.completed);
    EXPECT_EQ(grid.completedHexCount(), 1);
    EXPECT_EQ(grid.currentDepth(), 1);
    EXPECT_EQ(grid.GetHex({1, 1})->state, HiveHexState::Completed);

    grid.OnHexCompleted(grid.GetHex({0, 2}));
    // The last completion fires the update while the flag is still false, then the completion
    // event with it already true. A handler for updates therefore cannot rely on completed to
    // detect the end.
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"updated", "updated", "completed(completed)"}));
    EXPECT_TRUE(grid.completed);
    EXPECT_EQ(grid.completedHexCount(), 2);

    // An unsubscribed handler hears nothing more; removing it twice changes nothing.
    EXPECT_TRUE(grid.onGridCompleted.Remove(&listener, &Listener::OnCompleted));
    // Remove reports whether it found the handler, so the second attempt returns false.
    EXPECT_FALSE(grid.onGridCompleted.Remove(&listener, &Listener::OnCompleted));
}

TEST_F(TheHiveGridTest, ResetKeepsIdentityRewardAndCompletedFlag) {
    DynamicHiveGridConstructor grid("E1", "Event // Tier 1", 1, 120.0f);
    auto reward = std::make_shared<RewardContainer>();
    grid.SetReward(reward);
    grid.CreateGrid();
    // The start room comes first because it is the only one at creation. With length 1, completing
    // it adds the final room, which the loop then finds by its flag.
    grid.OnHexCompleted(grid.GetHex({0, 0}));
    std::shared_ptr<HiveHex> boss;
    for (const auto& hex : grid)
        if (hex->finalHex) boss = hex;
    // Health is moved away from its initial value so that the -1 expected after the reset proves
    // it was restored.
    grid.combatManager->health = 40;
    grid.OnHexCompleted(boss);
    ASSERT_TRUE(grid.completed);

    int completions = 0;
    grid.onGridCompleted.Add([&] { ++completions; });
    grid.Reset();
    // Reset empties the run and CreateGrid builds the start room again, so the count below is one.
    grid.CreateGrid();
    EXPECT_EQ(grid.uid, "E1");
    EXPECT_EQ(grid.name, "Event // Tier 1");
    EXPECT_EQ(grid.length(), 1);
    EXPECT_EQ(grid.reward, reward);
    EXPECT_TRUE(grid.completed); // until the next completion recomputes it
    EXPECT_EQ(grid.completedHexCount(), 0);
    EXPECT_FLOAT_EQ(grid.combatManager->health, -1.0f);
    EXPECT_EQ(grid.hexGrid().Count(), 1u);
    grid.OnHexCompleted(grid.GetHex({0, 0}));
    // Completing the start room recomputes the flag from a room that is not final, which clears
    // the value left over from the finished run.
    EXPECT_FALSE(grid.completed);
    EXPECT_EQ(completions, 0);
}

TEST_F(TheHiveGridTest, ARunAlwaysHasARewardContainer) {
    DynamicHiveGridConstructor grid("dev", "Developer run", 2, 60.0f);
    ASSERT_NE(grid.reward, nullptr);
    // Passing null must still leave a usable container with no rewards, so callers can read reward
    // without a check.
    grid.SetReward(nullptr);
    ASSERT_NE(grid.reward, nullptr);
    EXPECT_EQ(grid.reward->GetObjectJSON()["rewards"].Count(), 0);
    // A save with only a uid has to load: the name becomes empty and the grid has no cells, yet
    // the reward and combat manager are still created.
    DynamicHiveGridConstructor loaded(JSONNode::Parse(R"({"uid":"x"})"));
    ASSERT_NE(loaded.reward, nullptr);
    ASSERT_NE(loaded.combatManager, nullptr);
    EXPECT_EQ(loaded.uid, "x");
    EXPECT_EQ(loaded.name, "");
    EXPECT_EQ(loaded.hexGrid().Count(), 0u);
}

TEST_F(TheHiveGridTest, JsonRoundTripKeepsCellsCountsAndFlags) {
    Seed(11);
    TreeHiveGridConstructor grid("T5", "Argent Tower // Floor 5", 8, 55.0f);
    grid.CreateGrid();
    std::shared_ptr<HiveHex> bottom;
    for (const auto& hex : grid)
        if (hex->state == HiveHexState::Available) bottom = hex;
    // Completing one bottom room before saving gives a mix of Completed, Available and Locked
    // cells, so the state comparison covers more than the starting values.
    grid.OnHexCompleted(bottom);
    int subscribed = 0;
    // Subscribing on the source makes the later zero count meaningful: listeners are not part of
    // the save and must be added again after loading.
    grid.onGridCompleted.Add([&] { ++subscribed; });

    const JSONNode node = grid.GetObjectJSON();
    // The keys are compared as an ordered list, so a changed writing order fails as well as a
    // missing key.
    EXPECT_EQ(node.Keys(),
              (std::vector<std::string>{"uid", "name", "length", "completed", "completedHexCount", "reward",
                                        "combatManager", "hexGrid"}));
    TreeHiveGridConstructor back(JSONNode::Parse(node.ToString(1)));
    EXPECT_EQ(back.uid, "T5");
    EXPECT_EQ(back.name, "Argent Tower // Floor 5");
    EXPECT_EQ(back.length(), 8);
    EXPECT_EQ(back.completedHexCount(), 1);
    EXPECT_FALSE(back.completed);
    EXPECT_EQ(back.onGridCompleted.Count(), 0u);
    EXPECT_FLOAT_EQ(back.combatManager->requiredDPS, 55.0f);
    ASSERT_EQ(back.hexGrid().Count(), grid.hexGrid().Count());
    for (size_t i = 0; i < grid.hexGrid().Count(); ++i) {
        const auto& a = *grid.hexGrid().grid[i];
        const auto& b = *back.hexGrid().grid[i];
        EXPECT_EQ(a.position, b.position) << i;
        EXPECT_EQ(a.state, b.state) << i;
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.tier, b.tier) << i;
        EXPECT_EQ(a.finalHex, b.finalHex) << i;
    }
    // Saving the loaded grid must give the same text, which also covers what the loop skips, such
    // as hideContent and the reward.
    EXPECT_EQ(back.GetObjectJSON().ToString(0), node.ToString(0));
}

// The run screen may hand a completion the grid's own handle to the hex: the rooms the completion
// adds must not pull it from under the grid while it is read.
TEST_F(TheHiveGridTest, ACompletionHandedTheGridsOwnHandle) {
    for (int seed : {5, 6, 7}) {
        Seed(seed);
        DynamicHiveGridConstructor grid("CA2L3", "Campaign // Act 2 Level 3", 5, 55.0f);
        grid.CreateGrid();
        // Dereferencing begin() passes a reference to the stored handle itself, not a copy. Adding
        // rooms can move that storage during the call.
        grid.OnHexCompleted(*grid.begin());
        EXPECT_EQ(grid.GetHex({0, 0})->state, HiveHexState::Completed) << seed;
        ASSERT_GE(grid.hexGrid().Count(), 3u) << seed;
        for (const auto& hex : grid.hexGrid().grid) {
            if (hex->position == HexCoord(0, 0)) continue;
            // Rooms opened from the start room, whatever their number and position, sit one tier
            // above it and are playable at once.
            EXPECT_EQ(hex->tier, 2) << seed;
            EXPECT_EQ(hex->state, HiveHexState::Available) << seed;
        }
    }
}

// A seeded session plays the same runs: the rooms each completion opens, the trees' shapes and room
// kinds, and which carried weapon an armory refills by how much.
TEST_F(TheHiveGridTest, TheSameSeedPlaysTheSameRun) {
    // Five slots with the last two empty, so choosing a weapon to refill has to cope with null
    // entries.
    const std::vector<std::shared_ptr<Weapon>> carried{MakeWeapon(ItemType::w_assault01, 10),
                                                       MakeWeapon(ItemType::w_pistol01, 8),
                                                       MakeWeapon(ItemType::w_smg01, 12), nullptr, nullptr};
    struct Case {
        const char* run;
        // A factory rather than a grid, because each play needs a fresh one built after seeding.
        std::function<std::unique_ptr<TheHiveGrid>()> make;
    };
    const Case cases[] = {
        {"campaign",
         [] { return std::make_unique<DynamicHiveGridConstructor>("CA2L3", "Campaign", 5, 55.0f); }},
        {"tower", [] { return std::make_unique<TreeHiveGridConstructor>("T7", "Floor 7", 7, 57.0f); }},
        {"vivadovi",
         [] { return std::make_unique<HiddenHexTreeHiveGridConstructor>("H1L4", "Gate", 6, 1.0f); }},
    };
    // Room by room, always the first open one, refilling before each: what the run did, and the run.
    auto play = [&](const Case& c, int seed) {
        // Seeding comes before construction and CreateGrid, so every draw of the run starts from
        // the same generator state.
        Seed(seed);
        auto grid = c.make();
        grid->CreateGrid();
        grid->combatManager->SetWeapons(carried);
        std::string played;
        // Twelve rooms is an upper limit. The loop ends sooner when the final room is completed or
        // no room is open.
        for (int room = 0; room < 12 && !grid->completed; ++room) {
            const auto open = std::find_if(grid->begin(), grid->end(), [](const auto& hex) {
                return hex->state == HiveHexState::Available;
            });
            if (open == grid->end()) break;
            std::shared_ptr<Weapon> refilled;
            int amount = 0;
            // The refilled weapon starts as null and is read only when the call reports success.
            if (grid->combatManager->ReplenishRandomAmmo(refilled, amount))
                played += std::string(EnumName(refilled->shardsType)) + "+" + std::to_string(amount) + " ";
            // The handle is copied, unlike in the previous test, so the grid can rearrange its
            // storage while completing the room.
            grid->OnHexCompleted(std::shared_ptr<HiveHex>(*open));
        }
        // The final save is appended to the refill log, so two plays must agree on every saved
        // cell as well as on the refills.
        return played + grid->GetObjectJSON().ToString(0);
    };
    for (const Case& c : cases)
        for (int seed : {3, 17, 41}) EXPECT_EQ(play(c, seed), play(c, seed)) << c.run << ", seed " << seed;
}

TEST_F(TheHiveGridTest, ADuplicatePositionInTheSaveKeepsTheFirst) {
    // The third cell repeats position (1, 1) but differs in every other field, so the checks can
    // tell which of the two was kept.
    const JSONNode node = JSONNode::Parse(R"({
        "uid": "CA2L3", "name": "Campaign // Act 2 Level 3", "length": 5, "completed": false,
        "completedHexCount": 1,
        "reward": {"cycleLootbox": false, "rewards": []},
        "combatManager": {"requiredDPS": 56, "health": -1},
        "hexGrid": [
            {"q": 0, "r": 0, "tier": 1, "state": "Completed", "type": "Enemy", "final": false, "hideContent": false},
            {"q": 1, "r": 1, "tier": 2, "state": "Available", "type": "Loot", "final": false, "hideContent": false},
            {"q": 1, "r": 1, "tier": 9, "state": "Locked", "type": "Boss", "final": true, "hideContent": true}
        ]})");
    DynamicHiveGridConstructor grid(node);
    ASSERT_EQ(grid.hexGrid().Count(), 2u);
    const auto kept = grid.GetHex({1, 1});
    EXPECT_EQ(kept->type, HiveHexType::Loot);
    EXPECT_EQ(kept->tier, 2);
    // The dropped duplicate was the only cell marked final, so it must not count as a final room
    // either.
    EXPECT_FALSE(grid.finalRoomCreated());
    // Carried weapons are not in the save, so a loaded run has none until SetWeapons is called.
    EXPECT_FALSE(grid.combatManager->HasWeapons());
}

} // namespace
} // namespace Grimward
