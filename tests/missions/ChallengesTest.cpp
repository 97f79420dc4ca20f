/*
 * Exercises the daily challenge activity from its unlock event through play, the midnight reset
 * and saving. The activity holds three level slots, each tied to one damage type, and takes its
 * credit and weapon XP amounts from a shared IdleActivity. The progress event opens it; winning
 * levels lowers the available count, and a timer update on the next day refills the slots and
 * raises the tier if all three were won. Tier feeds both enemy health and rewards, so a loaded
 * tier is held at a ceiling. Slots exist only after the unlock or a load, so tests that index into
 * levels must do one of those first.
 */
#include "game/missions/activities/ChallengesDailyActivity.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/arsenal/Weapon.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ZVTimer.h"
#include "game/missions/activities/IdleActivity.h"
#include "game/missions/Level.h"
#include "tests/missions/MissionsFixture.h"

#include <cmath>
#include <set>

namespace Grimward {
namespace {

// Holds the activity and the idle activity it draws on. Tests reach into members such as timer,
// tier and levels to set a state directly instead of playing up to it.
class ChallengesTest : public MissionsFixture {
protected:
    void SetUp() override {
        MissionsFixture::SetUp();
        // The idle activity has to exist before the challenges, which receive it in their
        // constructor. It reads GameState::profile, so the base set-up goes first.
        idle = std::make_shared<IdleActivity>(GameState::profile);
        challenges = std::make_unique<ChallengesDailyActivity>(200, idle);
    }
    void TearDown() override {
        // The activity goes before the base fixture takes its state down; releasing it afterwards
        // would destroy it without that state.
        challenges.reset();
        MissionsFixture::TearDown();
    }
    // The event carries 200, the same number the activity was built with, which is just enough to
    // open it.
    void Unlock() { EventManager::TriggerEventGameProgressUpdated(200); }
    // A step of one whole day crosses midnight whatever the hour is. Moving the clock is not
    // enough: the timer learns of it from the Update call made here by hand.
    void PassMidnight() {
        Clock::Advance(TimeSpan::FromDays(1));
        challenges->timer->Update(Clock::UtcNow());
    }

    std::shared_ptr<IdleActivity> idle;
    std::unique_ptr<ChallengesDailyActivity> challenges;
};

TEST_F(ChallengesTest, ThreeDamageTypeChallengesOnUnlock) {
    EXPECT_TRUE(challenges->locked);
    Unlock();
    ASSERT_FALSE(challenges->locked);
    // Listed in slot order. Slots count from 0 and uids from 1, so slot 0 holds challenge1.
    const struct {
        const char* uid;
        WeaponTag tag;
    } expected[] = {{"challenge1", WeaponTag::Impact},
                    {"challenge2", WeaponTag::Puncture},
                    {"challenge3", WeaponTag::Slash}};
    for (int k = 0; k < 3; ++k) {
        const auto& level = challenges->levels[k];
        // ASSERT ends the test on an empty slot, before the lines below dereference it.
        ASSERT_TRUE(level);
        EXPECT_EQ(level->uid, expected[k].uid);
        EXPECT_EQ(level->name, "Challenge //");
        EXPECT_FLOAT_EQ(level->timeLimit, 25);
        EXPECT_EQ(level->requiredWeaponsTags, std::vector<WeaponTag>{expected[k].tag});
        EXPECT_EQ(RewardCount(*level->reward), 1);
        EXPECT_FLOAT_EQ(level->requiredDPS, 0); // the loadout road keeps the director's fixed scale
    }
    EXPECT_EQ(challenges->mapDescription(), "3 MISSIONS AVAILABLE");
}

TEST_F(ChallengesTest, HealthGrowsWithTier) {
    Unlock();
    for (int tier : {1, 2, 5}) {
        challenges->tier = tier;
        // Health grows by 2.7% compounded three times per tier: tier 1 gives 1.027^3, tier 5 gives
        // 1.027^15, about 1.49.
        EXPECT_FLOAT_EQ(challenges->CreateLevel("x", WeaponTag::Impact)->enemyHealthScale,
                        std::pow(1.027f, float(3 * tier)))
            << tier;
    }
    challenges->tier = 1;
    // A literal guards against the same slip being made in the formula and in the test: 1.027
    // cubed is 1.083207, within 1e-4 of 1.0832.
    EXPECT_NEAR(challenges->CreateLevel("x", WeaponTag::Impact)->enemyHealthScale, 1.0832f, 1e-4f);
}

TEST_F(ChallengesTest, EveryRewardCandidateIsReachable) {
    Unlock();
    challenges->tier = 4;
    std::set<std::string> seen;
    // The reward is drawn at random, so the test collects what turns up. Were the six candidates
    // equally likely, one of them would stay unseen in 400 draws with a chance of about (5/6)^400,
    // near 2e-32.
    for (int i = 0; i < 400; ++i)
        seen.insert(RewardDescriptions(*challenges->CreateLevel("x", WeaponTag::Slash)->reward).at(0));
    // Credits and weapon XP are computed through idle, so they follow its rates; the other four
    // amounts are fixed. Comparing whole sets also fails on a seventh, unexpected reward.
    const std::set<std::string> expected = {
        ToString(ItemType::credits) + " " + std::to_string(idle->GetCreditsReward(60).amount),
        ToString(ItemType::weaponXP) + " " + std::to_string(idle->GetWeaponXPReward(60).amount),
        "rareShards 10",
        "eliteShards 5",
        "crystals 38",
        "metal 28",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ChallengesTest, TierRisesOnlyAfterThreeWins) {
    struct Case {
        int won, tierAfter;
    };
    // A new activity begins at tier 1: two wins leave it there, three lift it to 2.
    for (const Case c : {Case{2, 1}, Case{3, 2}}) {
        // A fresh activity per case keeps the first case's tier and wins out of the second.
        challenges = std::make_unique<ChallengesDailyActivity>(200, idle);
        Unlock();
        for (int k = 0; k < c.won; ++k) challenges->levels[k]->SetCompleteAndGetReward();
        EXPECT_EQ(challenges->mapDescription(), std::to_string(3 - c.won) + " MISSIONS AVAILABLE");
        int resets = 0;
        // The callback refers to a local of this loop pass, so it may not fire after the pass
        // ends. Replacing the activity at the top of the next pass drops it.
        challenges->onReset.Add([&] { ++resets; });
        PassMidnight();
        EXPECT_EQ(resets, 1);
        EXPECT_EQ(challenges->tier, c.tierAfter) << c.won;
        EXPECT_EQ(challenges->availableCount(), 3);
    }
}

TEST_F(ChallengesTest, StartRemembersTheLoadoutPerSlot) {
    Unlock();
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    int started = 0, won = 0;
    // The returned handles are needed at the end to stop listening, because both callbacks write
    // to locals of this test.
    const auto a = EventManager::StartListening(ZVEvent::ChallengeStarted, [&] { ++started; });
    const auto b = EventManager::StartListening(ZVEvent::ChallengeLevelCompleted, [&] { ++won; });
    challenges->StartMission(1);
    EXPECT_EQ(challenges->selectedLevelId(), 1);
    // The rifle sits in the middle of three positions, so reading it back at index 1 proves that
    // positions are kept and not just the list of weapons.
    challenges->StartSelectedLevel(WeaponSet(std::vector<std::shared_ptr<Weapon>>{nullptr, rifle, nullptr}));
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(challenges->lastSelectedWeapon(1));
    EXPECT_EQ((*challenges->lastSelectedWeapon(1))[1], rifle);
    EXPECT_FALSE(challenges->lastSelectedWeapon(0));

    MissionResults results;
    // None of the three ways to fail may count as a completed challenge.
    for (MissionStatus status : {MissionStatus::Killed, MissionStatus::TimeIsUp, MissionStatus::Retreat}) {
        results.status = status;
        challenges->OnLevelCompleted(results);
    }
    EXPECT_EQ(won, 0);
    // Cleared right before the win, so an earlier save request cannot satisfy the check below.
    GameState::profileSaveOnLateUpdateRequired = false;
    results.status = MissionStatus::Win;
    challenges->OnLevelCompleted(results);
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(SaveRequested());
    // The remembered loadouts survive midnight.
    PassMidnight();
    EXPECT_TRUE(challenges->lastSelectedWeapon(1));
    EventManager::StopListening(ZVEvent::ChallengeStarted, a);
    EventManager::StopListening(ZVEvent::ChallengeLevelCompleted, b);
}

TEST_F(ChallengesTest, SaveRoundTripAndBadLevels) {
    Unlock();
    challenges->tier = 3;
    // One finished level must survive the trip through text: 3 - 1 leaves 2 available after
    // loading.
    challenges->levels[2]->SetCompleteAndGetReward();
    const std::string text = challenges->GetObjectJSON().ToString(0);
    const JSONNode saved = JSONNode::Parse(text);
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"locked", "challengeTimer", "tier", "levels"}));

    ChallengesDailyActivity restored(200, idle);
    restored.LoadObjectFromJSON(saved);
    EXPECT_EQ(restored.tier, 3);
    EXPECT_EQ(restored.mapDescription(), "2 MISSIONS AVAILABLE");
    // Rewards are drawn at random when a level is created, so equal descriptions show that they
    // were read from the save and not drawn again.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(restored.levels[k]->uid, challenges->levels[k]->uid);
        EXPECT_EQ(restored.levels[k]->requiredWeaponsTags, challenges->levels[k]->requiredWeaponsTags);
        EXPECT_EQ(RewardDescriptions(*restored.levels[k]->reward),
                  RewardDescriptions(*challenges->levels[k]->reward));
    }

    // Four unusable level lists: absent, empty, one entry short, and numbers in place of objects.
    // The tier must still be taken and the three slots filled anew.
    const char* bad[] = {
        R"({"locked":false,"tier":2})",
        R"({"locked":false,"tier":2,"levels":[]})",
        R"({"locked":false,"tier":2,"levels":[{"uid":"challenge1"},{"uid":"challenge2"}]})",
        R"({"locked":false,"tier":2,"levels":[1,2,3]})",
    };
    for (const char* text : bad) {
        ChallengesDailyActivity fresh(200, idle);
        fresh.LoadObjectFromJSON(JSONNode::Parse(text));
        EXPECT_EQ(fresh.tier, 2);
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(fresh.levels[k]) << text;
        EXPECT_EQ(fresh.levels[2]->uid, "challenge3") << text;
        EXPECT_EQ(fresh.mapDescription(), "3 MISSIONS AVAILABLE") << text;
    }
}

TEST_F(ChallengesTest, SavedTierBeyondTheTopIsHeldThere) {
    Unlock();
    // The largest 32-bit int, a number far beyond int range, and a plain one that is still too
    // high. Multiplying the first by 3 would overflow an int.
    for (const char* tier : {"2147483647", "1e30", "1000"}) {
        ChallengesDailyActivity restored(200, idle);
        restored.LoadObjectFromJSON(JSONNode::Parse(std::string(R"({"locked":false,"tier":)") + tier + "}"));
        EXPECT_EQ(restored.tier, ChallengesDailyActivity::kMaxTier) << tier;
        const auto level = restored.CreateLevel("x", WeaponTag::Impact);
        // On the 1.027^(3*tier) curve a float passes its largest value near tier 1110, so an
        // unheld tier could make health infinite.
        EXPECT_TRUE(std::isfinite(level->enemyHealthScale)) << tier;
        for (const Item& item : RewardAmounts(*level->reward)) EXPECT_GE(item.amount, 0) << tier;
    }
}

} // namespace
} // namespace Grimward
