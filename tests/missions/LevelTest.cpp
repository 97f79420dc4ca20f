/*
 * Checks a single level and the collection that links levels: rewards, weapon rules, predicted
 * difficulty, the JSON form, and the status shown to the player. Completing a level pays its
 * reward, marks it done and counts a win, and its status then depends on that count, the previous
 * level, the owned weapons and the collection's delay. Statuses are worked out anew at each call,
 * so the tests change one field at a time and ask again. The order of those changes matters,
 * because an earlier condition can hide a later one.
 */
#include "game/missions/Level.h"

#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/foundation/BasicReward.h"
#include "game/foundation/GrowingPrice.h"
#include "game/foundation/Price.h"
#include "game/foundation/ResolvedReward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/LevelCollection.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/SpeciesDB.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class LevelTest : public MissionsFixture {
protected:
    // Gives a level with no time limit, an enemy health scale of 1 and one room holding one
    // species. Tests set only the fields they depend on.
    static std::shared_ptr<Level> MakeLevel(const std::string& uid = "L1") {
        return std::make_shared<Level>(uid, 0.0f, 1.0f, RoomSpeciesList{{SpeciesDB::Zombie}});
    }
};

TEST_F(LevelTest, ConstructorDefaults) {
    Level level("CA2L3", 0.0f, 2.5f, RoomSpeciesList{{SpeciesDB::Dog, SpeciesDB::Zombie}});
    EXPECT_EQ(level.name, "UID: CA2L3");
    EXPECT_FLOAT_EQ(level.enemyHealthScale, 2.5f);
    EXPECT_FLOAT_EQ(level.enemyDamageScale, 1.0f);
    // The default is below zero, which no real health value would be.
    EXPECT_FLOAT_EQ(level.startingHealth, -1.0f);
    EXPECT_FLOAT_EQ(level.requiredPlayerDamage, 0.2f);
    EXPECT_FLOAT_EQ(level.speciesCountScale, 0.0f);
    EXPECT_EQ(level.requiredWeaponsCount, 4);
    EXPECT_TRUE(level.customLevel.empty());
    EXPECT_FALSE(level.requiredEnergy);
    ASSERT_TRUE(level.reward && level.firstTimeReward);
    // Both reward objects exist from the start but are empty, so rewards can be added without
    // creating a container first.
    EXPECT_EQ(RewardCount(*level.reward), 0);
    // The inner braces are one room with two species, hence a size of 1.
    EXPECT_EQ(level.roomSpecies.size(), 1u);
    EXPECT_FALSE(level.isCompleted());
}

TEST_F(LevelTest, FirstWinAlsoPaysTheFirstTimeReward) {
    auto level = MakeLevel();
    level->reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, 100));
    level->firstTimeReward->AddReward(std::make_shared<BasicReward>(ItemType::crystals, 5));
    const int credits = Amount(ItemType::credits), crystals = Amount(ItemType::crystals);

    // The call both returns the items and adds them to the inventory, so the test checks the
    // result here and the totals at the end.
    auto first = level->SetCompleteAndGetReward();
    EXPECT_EQ(first.items.AmountOf(ItemType::credits), 100);
    EXPECT_EQ(first.items.AmountOf(ItemType::crystals), 5);
    EXPECT_TRUE(level->isCompleted());

    auto second = level->SetCompleteAndGetReward();
    EXPECT_EQ(second.items.AmountOf(ItemType::credits), 100);
    EXPECT_EQ(second.items.AmountOf(ItemType::crystals), 0);
    EXPECT_EQ(level->dailyWinsCount, 2);
    // Two wins pay 2 * 100 credits, while the 5 crystals of the first win are paid once.
    EXPECT_EQ(Amount(ItemType::credits), credits + 200);
    EXPECT_EQ(Amount(ItemType::crystals), crystals + 5);
}

TEST_F(LevelTest, WeaponRuleSentence) {
    auto level = MakeLevel();
    // With no required tags the colour is not used and the sentence is a general one.
    EXPECT_EQ(level->RequredWeaponAsString("red"), "All weapons can deal damage");
    level->requiredWeaponsTags = {WeaponTag::Assault_Rifle, WeaponTag::SMG};
    EXPECT_EQ(level->RequredWeaponAsString("#FF0000"),
              "Only <color=#FF0000>Assault Rifle,SMG</color> weapons can deal damage");
}

TEST_F(LevelTest, DifficultyWithoutAPrimaryWeaponIsEasy) {
    auto level = MakeLevel();
    level->timeLimit = 25;
    // Without a weapon there is no damage rate to divide by, so the prediction is 0, which falls
    // under the Easy limit.
    EXPECT_FLOAT_EQ(level->GetPredictedRunTime(), 0);
    EXPECT_EQ(level->GetDifficulty(), Difficulty::Easy);
}

TEST_F(LevelTest, DifficultyFromThePredictedRunTime) {
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    ASSERT_TRUE(rifle);
    GameState::profile->equippedWeapons->EquipWeapon(rifle);
    const float dps = rifle->stats.dps();
    // The cases below scale health by this value; at zero they would all describe the same level.
    ASSERT_GT(dps, 0);
    struct Case {
        float ratio;
        Difficulty difficulty;
    };
    // The ratio is predicted time over time limit. The values sit on both sides of the step from
    // Easy to Challenging, between 0.74 and 0.76, and then inside the Hard and Impossible bands.
    const Case cases[] = {{0.5f, Difficulty::Easy},         {0.74f, Difficulty::Easy},
                          {0.76f, Difficulty::Challenging}, {0.86f, Difficulty::Hard},
                          {0.96f, Difficulty::Impossible},  {3.0f, Difficulty::Impossible}};
    for (const auto& c : cases) {
        auto level = MakeLevel();
        level->timeLimit = 20;
        // Health divided by damage per second gives the time, so the chosen ratio comes back out:
        // 0.76 * 20 = 15.2 seconds of a 20 second limit, which is Challenging.
        level->enemyHealthScale = c.ratio * level->timeLimit * dps;
        EXPECT_NEAR(level->GetPredictedRunTime(), c.ratio * 20, 1e-3) << c.ratio;
        EXPECT_EQ(level->GetDifficulty(), c.difficulty) << c.ratio;
    }
    // The run length counts at the hero's speed with the weapon in hand.
    auto level = MakeLevel();
    level->levelLength = 80;
    // With no enemy health left, only the walking time counts. At a speed multiplier of 1 it would
    // be 80 / 8 = 10 seconds.
    level->enemyHealthScale = 0;
    EXPECT_NEAR(level->GetPredictedRunTime(), 80 / (rifle->stats.speedMultiplier() * 8), 1e-3);
}

TEST_F(LevelTest, ChallengeLevelJSONRoundTrip) {
    Level level(
        "challenge2", 25.0f, 1.3f,
        RoomSpeciesList{{SpeciesDB::Dog, SpeciesDB::Zombie}, {SpeciesDB::FireImp}, {SpeciesDB::Rhino}});
    level.name = "Challenge // Two";
    level.requiredDPS = 42.5f;
    level.timeBonus = 3;
    level.infiniteAmmo = true;
    level.customLevel = "Arena1";
    // Two tags are set, but the JSON has a single weapon tag, so only the first one returns.
    level.requiredWeaponsTags = {WeaponTag::Puncture, WeaponTag::SMG};
    // The energy price is not among the saved keys, so the restored level has none.
    level.requiredEnergy = std::make_shared<Price>(ItemType::yellowEnergy, 1);
    level.reward->AddReward(std::make_shared<BasicReward>(ItemType::credits, 700));
    // Set directly, so the level counts as completed without paying a reward or counting a win.
    level.m_completed = true;

    const JSONNode json = level.GetLevelJSON();
    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"uid", "name", "completed", "requiredDPS", "reward",
                                                     "customLevel", "infiniteAmmo", "roomSpecies",
                                                     "timeLimit", "timeBonus", "weaponTag"}));
    Level restored(JSONNode::Parse(json.ToString(1)));
    EXPECT_EQ(restored.uid, "challenge2");
    EXPECT_EQ(restored.name, "Challenge // Two");
    EXPECT_TRUE(restored.isCompleted());
    EXPECT_FLOAT_EQ(restored.requiredDPS, 42.5f);
    EXPECT_FLOAT_EQ(restored.timeLimit, 25);
    EXPECT_FLOAT_EQ(restored.timeBonus, 3);
    EXPECT_TRUE(restored.infiniteAmmo);
    EXPECT_FALSE(restored.invincibleHero);
    EXPECT_EQ(restored.customLevel, "Arena1");
    EXPECT_EQ(restored.requiredWeaponsTags, (std::vector<WeaponTag>{WeaponTag::Puncture}));
    // A room keeps only its first species.
    EXPECT_EQ(restored.roomSpecies,
              (RoomSpeciesList{{SpeciesDB::Dog}, {SpeciesDB::FireImp}, {SpeciesDB::Rhino}}));
    EXPECT_EQ(RewardAmounts(*restored.reward), (std::vector<Item>{{ItemType::credits, 700}}));
    EXPECT_FALSE(restored.requiredEnergy);
    // The 1.3 given above is not saved either, so it reads back as 0; whoever loads such a level
    // cannot count on it.
    EXPECT_FLOAT_EQ(restored.enemyHealthScale, 0);
    // What the form drops is lost in the first save; saving the restored level gives the same text
    // again.
    EXPECT_EQ(restored.GetLevelJSON().ToString(1), json.ToString(1));
}

TEST_F(LevelTest, UnknownRoomNameReadsAsDog) {
    // The lower-case name still finds its species, so case does not matter. The unknown name
    // becomes Dog and logs an error, which keeps the number of rooms unchanged.
    Level level(JSONNode::Parse(R"({"uid":"x","roomSpecies":["Wyvern","zombie"]})"));
    EXPECT_EQ(level.roomSpecies, (RoomSpeciesList{{SpeciesDB::Dog}, {SpeciesDB::Zombie}}));
    EXPECT_TRUE(log().Contains("Wyvern is not a member of the enumeration. This Error is CRITICAL."));
    EXPECT_TRUE(level.customLevel.empty());
    EXPECT_TRUE(level.requiredWeaponsTags.empty());
}

TEST_F(LevelTest, RegistryStaysEmpty) {
    // Looking up a uid that is not registered returns null and logs it, and the two queries below
    // give an empty list and false.
    EXPECT_EQ(Level::GetLevel("CA1L1"), nullptr);
    EXPECT_TRUE(log().Contains("cant't find level CA1L1"));
    EXPECT_TRUE(Level::GetLevelsByItem(ItemType::credits).empty());
    EXPECT_FALSE(Level::IsLevelCompleted("CA1L1"));
}

// Walks two chained levels through the statuses. The first level is completed halfway, which is
// also what opens the second.
TEST_F(LevelTest, StatusRules) {
    auto collection = std::make_shared<LevelCollection>("Act1_Campaign");
    auto first = MakeLevel("first");
    auto second = MakeLevel("second");
    collection->AddLevel(first);
    collection->AddLevel(second);
    second->prevLevel = first;
    // A new level asks for 4 weapons, which would get in the way of the statuses checked first.
    // The list holds copies of the pointers, but they lead to the same levels.
    for (auto& level : {first, second}) level->requiredWeaponsCount = 0;

    // The second level is locked because the one before it is not completed.
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*second).status, LevelStatus::Locked);
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*second).description,
              "This Battle is currently locked. Continue playing to unlock.");
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).status, LevelStatus::Unlocked);
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).description, "Level unlocked");

    first->requiredPlayerLevel = 99;
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).description, "Reach Level 99 to Unlock");
    // Put back, so that the level requirement does not cover the statuses that follow.
    first->requiredPlayerLevel = 0;

    first->SetCompleteAndGetReward();
    // A completed level that cannot be replayed is closed.
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).status, LevelStatus::CompletedAndLocked);
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).description, "Successfully completed.");
    first->replayable = true;
    // The one win so far already meets a limit of 1, so no replays are left.
    first->dailyWinsLimit = 1;
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).status, LevelStatus::OutOfReplays);
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).description,
              "You have used all replays for this mission.");
    // The same used-up state gets a status of its own when the count can be refreshed.
    first->refreshable = true;
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).status, LevelStatus::OutOfReplaysRefreshable);
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*first).description,
              "You have run out of completitions for this mission.");

    // The first level is completed by now, so the second passes its lock and the weapon rule
    // shows. None of the test's weapons have 3 stars, hence 0/2.
    second->requiredWeaponsCount = 2;
    second->requiredWeaponsStars = 3;
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*second).status, LevelStatus::WeaponsRequired);
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*second).description, "Required 3-Star Weapons 0/2");

    second->requiredWeaponsCount = 0;
    // The delay belongs to the collection and runs from a win. The level must also be replayable,
    // or it would show as completed and locked instead of cooling down.
    collection->runDelayMinutes = 30;
    second->SetCompleteAndGetReward();
    second->replayable = true;
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*second).status, LevelStatus::CooldownLocked);
    // One minute past the delay of 30, so the check does not depend on the exact boundary.
    Clock::Advance(TimeSpan::FromMinutes(31));
    EXPECT_EQ(LevelManager::GetLevelStatusInfo(*second).status, LevelStatus::Unlocked);
}

TEST_F(LevelTest, CollectionChainAvailability) {
    auto collection = std::make_shared<LevelCollection>("Act1_Ladder");
    auto l1 = MakeLevel("l1"), l2 = MakeLevel("l2"), l3 = MakeLevel("l3");
    for (auto& level : {l1, l2, l3}) collection->AddLevel(level);
    l2->prevLevel = l1;
    l3->prevLevel = l2;
    // Even a replayable first level is passed over once completed: the search goes on to the next
    // unfinished one.
    l1->replayable = true;
    l1->SetCompleteAndGetReward();
    EXPECT_EQ(collection->GetFirstPotentialyAvailableLevel(), l2);
    EXPECT_EQ(collection->GetFirstUnfinishedLevel(), l2);
    // Positions count from 0, so 1 is the second level, open since the first is done, and 2 is the
    // third, still waiting for the second.
    EXPECT_TRUE(collection->IsLevelAvailable(1));
    EXPECT_FALSE(collection->IsLevelAvailable(2));
    l2->SetCompleteAndGetReward();
    EXPECT_EQ(collection->GetFirstPotentialyAvailableLevel(), l3);
    EXPECT_EQ(collection->completedCount(), 2);
    EXPECT_FALSE(collection->isAllLevelsCompleted());
    // An empty collection counts as fully completed, as there is no unfinished level in it.
    EXPECT_TRUE(std::make_shared<LevelCollection>("None")->isAllLevelsCompleted());
}

TEST_F(LevelTest, SharedVictoryCountAndRefresh) {
    auto collection = std::make_shared<LevelCollection>("Event");
    // With this set, a win on one level counts for the collection and for its other levels too.
    collection->sharedVictoryCount = true;
    auto a = MakeLevel("a"), b = MakeLevel("b");
    collection->AddLevel(a);
    collection->AddLevel(b);
    a->SetCompleteAndGetReward();
    EXPECT_EQ(collection->dailyWinsCount, 1);
    EXPECT_EQ(b->dailyWinsCount, 1);
    a->refreshPrice = std::make_shared<GrowingPrice>(ItemType::crystals, 10);
    // Exactly the price of one refresh, so the second attempt below has nothing to pay with.
    GiveCrystals(10);
    EXPECT_TRUE(a->Refresh());
    // Refreshing one level clears the shared count, so the other level gets its attempts back as
    // well.
    EXPECT_EQ(collection->dailyWinsCount, 0);
    EXPECT_EQ(b->dailyWinsCount, 0);
    EXPECT_FALSE(a->Refresh()); // nothing left to pay with
}

} // namespace
} // namespace Grimward
