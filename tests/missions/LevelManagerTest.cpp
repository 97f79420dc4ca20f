/*
 * Checks the hub that owns the campaign, the idle income and the other activities: what it builds
 * for a new profile, how it saves and loads them as one section, and which weapons it reports as
 * placed on a grid. Campaign progress is kept in the profile passed to the hub, so the load tests
 * check both objects. A campaign grid exists only once a mission has been started.
 */
#include "game/missions/activities/LevelManager.h"

#include "engine/core/Clock.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/hive/TheHiveGrid.h"
#include "game/missions/Level.h"
#include "game/missions/LevelCollection.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class LevelManagerTest : public MissionsFixture {};

TEST_F(LevelManagerTest, BuildsTheActivitiesAtTheirPlaces) {
    LevelManager hub(NewProfile());
    ASSERT_TRUE(hub.campaign);
    ASSERT_TRUE(hub.idle);
    EXPECT_EQ(hub.baseViravUnlockedLevel, 4);
    EXPECT_EQ(hub.towerUnlockedLevel, 6);
    EXPECT_EQ(hub.vivadoviUnlockedLevel, 8);
    EXPECT_EQ(hub.challengesUnlockedLevel, 200);
    EXPECT_TRUE(hub.levelCollections.empty());
    EXPECT_FALSE(hub.act1completed());
    EXPECT_EQ(hub.campaign->level()->uid, "CA1L1");
}

TEST_F(LevelManagerTest, SectionRoundTrip) {
    auto profile = NewProfile();
    LevelManager hub(profile);
    // Four steps of progress raise the profile's count to 4; starting the next act then puts the
    // campaign at act 2, level 1. The two values are restored separately.
    for (int i = 0; i < 4; ++i) hub.campaign->ForceIncrementProgress();
    hub.campaign->StartNextAct();
    // Starting a mission creates the grid, without which the saved campaign would have no grid key
    // to check.
    hub.campaign->StartMission();
    Clock::Advance(TimeSpan::FromMinutes(45));
    const std::string text = hub.GetObjectJSON().ToString(1);
    const JSONNode saved = JSONNode::Parse(text);
    // The keys are compared in order, so moving a section in the writer fails here too.
    EXPECT_EQ(saved.Keys(),
              (std::vector<std::string>{"campaign", "idle", "raven", "challenges", "tower", "vivadovi", "baseVirav"}));
    EXPECT_TRUE(saved["campaign"].HasKey("grid"));

    // A second new profile starts with no progress, so the 4 must come from the saved text.
    auto restoredProfile = NewProfile();
    LevelManager restored(restoredProfile);
    restored.LoadObjectFromJSON(saved);
    EXPECT_EQ(restoredProfile->gameProgress(), 4);
    EXPECT_EQ(restored.campaign->actIndex, 2);
    EXPECT_EQ(restored.campaign->levelIndex, 1);
    EXPECT_NEAR(restored.idle->minutesSinceLastClaim(), 45, 0.01);
    EXPECT_EQ(restored.GetObjectJSON().ToString(1), text);
}

TEST_F(LevelManagerTest, MissingSectionStartsFresh) {
    auto profile = NewProfile();
    LevelManager hub(profile);
    // Indexing an empty object gives a missing node, as when a save has no such section. Loading
    // it must leave act 1, level 1 and no grid.
    hub.LoadObjectFromJSON(JSONNode::Parse("{}")["levels"]);
    EXPECT_EQ(hub.campaign->actIndex, 1);
    EXPECT_EQ(hub.campaign->levelIndex, 1);
    EXPECT_EQ(profile->gameProgress(), 0);
    EXPECT_FALSE(hub.campaign->grid());
}

TEST_F(LevelManagerTest, GridWeaponsOfTheUnfinishedCampaignRun) {
    LevelManager hub(NewProfile());
    EXPECT_TRUE(hub.GetGridWeapons().empty());
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    hub.campaign->levelIndex = 3;
    hub.campaign->StartMission();
    // The weapons come back in the order they were added, and the comparison depends on that
    // order.
    EXPECT_EQ(hub.GetGridWeapons(), (std::vector<std::shared_ptr<Weapon>>{rifle, pistol}));
    // A completed grid no longer holds its weapons, even though the grid itself is still there.
    hub.campaign->grid()->completed = true;
    EXPECT_TRUE(hub.GetGridWeapons().empty());
}

TEST_F(LevelManagerTest, DeprecatedAndDeveloperCalls) {
    LevelManager hub(NewProfile());
    EXPECT_EQ(hub.SimulateBattle(hub.campaign->level()), nullptr);
    EXPECT_TRUE(log().Contains("Battle simmulation is deprecated"));
    // The hub starts with no collections, so one is added by hand to give the log something to
    // print.
    auto collection = std::make_shared<LevelCollection>("Act1_Campaign");
    collection->AddLevel(hub.campaign->level());
    hub.levelCollections.push_back(collection);
    hub.DebugLogLevelData();
    EXPECT_TRUE(log().Contains("Collection: Act1_Campaign"));
    EXPECT_TRUE(log().Contains("        Level name: Campaign // Act 1 Level 1"));
}

} // namespace
} // namespace Grimward
