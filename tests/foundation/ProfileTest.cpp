/*
 * Puts one player profile through levels, ranks, progress events and save data, and checks the
 * state left behind. The accessors below reach the profile held in GameState, and its inventory
 * holds the experience that promotion reads and spends. Changes meant to be written to disk show
 * up as a global flag, so a test clears that flag before the step it wants to observe. One test
 * builds a second profile by hand, because a damaged level table has to be in place before the
 * profile is constructed.
 */
#include "FoundationFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Grimward;

class ProfileTest : public ProfileFixture {
protected:
    Profile& profile() { return *GameState::profile; }
    Rank& rank() { return *GameState::profile->rank; }
};

TEST_F(ProfileTest, FreshProfile) {
    EXPECT_EQ(profile().level(), 1);
    EXPECT_EQ(profile().maxEnergy(), 20);
    EXPECT_EQ(profile().gameProgress(), 0);
    EXPECT_EQ(profile().levelCounter().levelCap(), 85);
    EXPECT_GT(profile().nextLevelXP(), 0);
    EXPECT_EQ(rank().ranks.size(), 70u);
    EXPECT_EQ(rank().name(), "Private I");
}

TEST_F(ProfileTest, LevelTableRisesAndCoversEveryLevel) {
    const auto& table = profile().levelCounter().costTable();
    // The cap is 85 and the table has 86 entries, so index 85 is still valid. Each entry must cost
    // strictly more than the one before it.
    ASSERT_EQ(table.size(), 86u);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_GT(table[i].AmountOf(ItemType::xp), table[i - 1].AmountOf(ItemType::xp)) << i;
}

// A level table that failed to load prices no step: the hub reads no next-level price and nothing
// levels up, and the saved level is kept.
TEST_F(ProfileTest, AnEmptyLevelTablePricesNoStepAndKeepsTheLevel) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and it
    // returns null on failure.
    std::string folder = (std::filesystem::temp_directory_path() / "grimward-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path root = folder;
    std::filesystem::create_directories(root / "Configs");
    // The temporary stream closes at the end of this statement, so the header-only table is on
    // disk before the profile reads it.
    std::ofstream(root / "Configs" / "level.csv") << "XpDiff\n";
    Resources::SetAssetRoot(root);
    // The capture has to open before the profile is built, since the message about missing rows is
    // raised while the damaged root is in force.
    LogCapture log;
    Profile damaged;
    Resources::SetAssetRoot({});
    std::filesystem::remove_all(root);
    EXPECT_TRUE(log.Contains("Configs/level has no XpDiff rows"));
    damaged.LoadFromJSON(JSONNode::Parse(R"({"level":12})"));
    inventory().Add(ItemType::xp, 100000);
    EXPECT_EQ(damaged.nextLevelXP(), 0);
    damaged.PlayerLevelUpgrade();
    EXPECT_EQ(damaged.level(), 12);
    EXPECT_EQ(damaged.GetObjectJSON()["level"].AsInt(), 12);
}

// Promotion takes the whole balance, not just the price. 99 experience is too little and changes
// nothing; 51 more makes 150, which buys one rank and leaves 0.
TEST_F(ProfileTest, PromotionSpendsAllExperience) {
    inventory().Add(ItemType::xp, 99);
    rank().Promote();
    EXPECT_EQ(rank().currentRankId, 0);
    inventory().Add(ItemType::xp, 51);
    // Cleared after the deposits, so the true value expected below comes from the steps that
    // follow.
    GameState::profileSaveOnLateUpdateRequired = false;
    EXPECT_TRUE(rank().promotionAvailable());
    rank().Promote();
    EXPECT_EQ(rank().currentRankId, 1);
    EXPECT_EQ(rank().name(), "Private II");
    EXPECT_EQ(inventory().AmountOf(ItemType::xp), 0);
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    inventory().Add(ItemType::xp, 500);
    rank().Promote();
    EXPECT_EQ(rank().currentRankId, 2); // one rank per call
}

TEST_F(ProfileTest, RankProgressAndTheTopRank) {
    rank().currentRankId = 1; // next requires 120
    inventory().Add(ItemType::xp, 60);
    EXPECT_FLOAT_EQ(rank().nextRankProgress(), 0.5f);
    // The balance is now 360 against a requirement of 120, a ratio of 3, which is reported as 1.
    inventory().Add(ItemType::xp, 300);
    EXPECT_FLOAT_EQ(rank().nextRankProgress(), 1.0f);

    // With 70 ranks, 69 is the last index. nextRank() must still return a rank here, and Promote()
    // must spend nothing: 60 + 300 + 100000 stays 100360.
    rank().currentRankId = 69;
    EXPECT_TRUE(rank().rankCapReached());
    EXPECT_EQ(rank().nextRank().name, "Commander");
    EXPECT_EQ(rank().totalXpToNextRank(), 72000);
    inventory().Add(ItemType::xp, 100000);
    rank().Promote();
    EXPECT_EQ(rank().currentRankId, 69);
    EXPECT_EQ(inventory().AmountOf(ItemType::xp), 100360);
}

TEST_F(ProfileTest, SetProgressAlwaysRaisesTheEvent) {
    std::vector<int> raised;
    auto token = EventManager::onGameProgressUpdated.Add([&](int p) { raised.push_back(p); });
    profile().SetProgress(7);
    profile().SetProgress(7);
    // The handler refers to a local vector and the event outlives this test, so it must be removed
    // before the vector goes away.
    EventManager::onGameProgressUpdated.Remove(token);
    EXPECT_EQ(raised, (std::vector<int>{7, 7}));
    EXPECT_EQ(profile().gameProgress(), 7);
}

TEST_F(ProfileTest, SectionRoundTripAndBadValues) {
    inventory().Add(ItemType::credits, 250);
    rank().currentRankId = 4;
    // This save has no inventory section, and the 250 credits survive the load.
    profile().LoadFromJSON(JSONNode::Parse(R"({"level":12})"));
    EXPECT_EQ(profile().level(), 12);
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 250);

    JSONNode saved = profile().GetObjectJSON();
    EXPECT_EQ(saved.Keys(),
              (std::vector<std::string>{"rank", "inventory", "level", "equippedWeapons", "lootboxSlots"}));
    EXPECT_EQ(saved["rank"]["rank"].AsInt(), 0); // the empty "rank" above reset it

    struct Case {
        const char* json;
        int level;
        int rankId;
    };
    // Out-of-range values go to the nearest legal one: level 0 or -4 becomes 1, rank 500 becomes
    // 69 and rank -2 becomes 0.
    const Case cases[] = {
        {R"({"level":5,"rank":{"rank":3}})", 5, 3},
        {R"({"level":0,"rank":{"rank":500}})", 1, 69},
        {R"({"level":-4,"rank":{"rank":-2}})", 1, 0},
        {R"({})", 1, 0},
    };
    for (const auto& c : cases) {
        LogCapture log;
        profile().LoadFromJSON(JSONNode::Parse(c.json));
        EXPECT_EQ(profile().level(), c.level) << c.json;
        EXPECT_EQ(rank().currentRankId, c.rankId) << c.json;
    }
    // A section that is present replaces the stored amount: the credits end at 3, not 253.
    GameState::profile->LoadFromJSON(JSONNode::Parse(R"({"inventory":{"credits":3}})"));
    EXPECT_EQ(inventory().AmountOf(ItemType::credits), 3);
}
