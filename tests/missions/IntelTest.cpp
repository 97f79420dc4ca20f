/*
 * Checks the daily intel missions: how they are drawn, how their status moves with time, how they
 * are replaced each day and how they are saved. A mission goes from Ready to InProgress on start,
 * to Completed once its duration has passed, and to Claimed when its reward is taken. The activity
 * holds the missions and tells which weapons they occupy. Time comes from the shared clock, which
 * the tests move by hand.
 */
#include "game/missions/activities/IntelDailyActivity.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/foundation/ZVTimer.h"
#include "tests/missions/MissionsFixture.h"

#include <map>
#include <set>

namespace Grimward {
namespace {

class IntelTest : public MissionsFixture {};

TEST_F(IntelTest, RewardsAndDurationsFollowTheirWeights) {
    // A fixed seed makes the draws the same on each run, so the share checks below cannot fail by
    // chance now and then.
    Random::InitState(7);
    std::map<ItemType, int> rewards;
    std::map<int, int> hours;
    std::set<WeaponTag> tags;
    // With 3000 draws a share of one half has a standard error of about 0.009, so the 0.04
    // tolerance is wide for noise yet narrow enough to tell the weights apart.
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        IntelMission mission(1);
        ++rewards[mission.reward.itemType];
        ++hours[mission.durationHours()];
        ASSERT_EQ(mission.requiredWeaponTags.size(), 1u);
        tags.insert(mission.requiredWeaponTags[0]);
        EXPECT_EQ(mission.weaposRequired, 2);
        EXPECT_EQ(mission.status, IntelMissionStatus::Ready);
        EXPECT_EQ(mission.reward.amount, mission.reward.itemType == ItemType::crystals ? 10 : 100);
    }
    // Weights 60, 40, 20 of 120; an even split of one and two hours.
    EXPECT_NEAR(rewards[ItemType::credits] / double(kDraws), 0.5, 0.04);
    EXPECT_NEAR(rewards[ItemType::weaponXP] / double(kDraws), 1.0 / 3, 0.04);
    EXPECT_NEAR(rewards[ItemType::crystals] / double(kDraws), 1.0 / 6, 0.04);
    EXPECT_NEAR(hours[1] / double(kDraws), 0.5, 0.04);
    // The two counts add up to all draws, so no other duration occurs.
    EXPECT_EQ(hours[1] + hours[2], kDraws);
    EXPECT_GT(tags.size(), 5u);
}

TEST_F(IntelTest, StatusOverTimeAndTheClaimPaysOnce) {
    // Starting at ten in the morning keeps the one-hour mission well inside a single day, away
    // from the daily reset.
    Clock::SetFixed(DateTime(2026, 5, 2, 10, 0, 0, DateTimeKind::Utc));
    IntelDailyActivity intel;
    auto mission = intel.missions[0];
    mission->duration = TimeSpan::FromHours(1);
    mission->reward = Item(ItemType::crystals, 10);
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    auto pistol = AddWeapon(ItemType::w_pistol01, 1);
    // A mission that has not started cannot be claimed.
    EXPECT_FALSE(intel.ClaimReward(mission));
    intel.StartMission(mission, {rifle, pistol});
    EXPECT_TRUE(intel.WeaponUsed(rifle));
    EXPECT_FALSE(intel.WeaponUsed(AddWeapon(ItemType::w_smg01, 1)));
    struct Step {
        int minutes;
        IntelMissionStatus status;
    };
    // The minutes add up: 0, 59, then 60 after the start. The mission is complete exactly at its
    // full hour, not only after it.
    for (const Step step : {Step{0, IntelMissionStatus::InProgress}, Step{59, IntelMissionStatus::InProgress},
                            Step{1, IntelMissionStatus::Completed}}) {
        Clock::Advance(TimeSpan::FromMinutes(step.minutes));
        EXPECT_EQ(mission->GetStatus(), step.status);
    }
    // A second start does nothing to a running or finished mission.
    mission->StartMission();
    // Had the second start set a new end time, the status would be InProgress again.
    EXPECT_EQ(mission->GetStatus(), IntelMissionStatus::Completed);
    const int before = Crystals();
    EXPECT_TRUE(intel.ClaimReward(mission));
    EXPECT_FALSE(intel.ClaimReward(mission));
    EXPECT_EQ(Crystals(), before + 10);
    EXPECT_EQ(mission->GetStatus(), IntelMissionStatus::Claimed);
}

TEST_F(IntelTest, MidnightBringsSixNewMissionsAndFreesTheWeapons) {
    IntelDailyActivity intel;
    auto rifle = AddWeapon(ItemType::w_assault01, 1);
    // The same rifle fills both weapon places, so one weapon is enough to check that it is freed.
    intel.StartMission(intel.missions[2], {rifle, rifle});
    // Keeps the old list, so that each place can be compared with its replacement after the reset.
    const auto old = intel.missions;
    int resets = 0;
    intel.onReset.Add([&] { ++resets; });
    // A whole day always crosses a midnight, whatever the time at the start. The reset then
    // happens in the timer's update, which the test calls itself.
    Clock::Advance(TimeSpan::FromDays(1));
    intel.timer->Update(Clock::UtcNow());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(intel.WeaponUsed(rifle));
    for (int i = 0; i < IntelDailyActivity::kMissions; ++i) {
        EXPECT_NE(intel.missions[i], old[i]);
        EXPECT_EQ(intel.missions[i]->GetStatus(), IntelMissionStatus::Ready);
    }
}

TEST_F(IntelTest, JsonFormRoundTrip) {
    IntelMission mission(1);
    // Started before saving, so the round trip covers a running mission and its end time.
    mission.StartMission();
    const std::string text = mission.GetObjectJSON().ToString(0);
    EXPECT_EQ(JSONNode::Parse(text).Keys(),
              (std::vector<std::string>{"duration", "endTime", "status", "rewardType", "rewardAmount",
                                        "requiredWeaponTags", "weaposRequired"}));
    IntelMission restored(JSONNode::Parse(text));
    // Comparing the saved text covers all the written fields at once.
    EXPECT_EQ(restored.GetObjectJSON().ToString(0), text);
    EXPECT_EQ(restored.GetStatus(), IntelMissionStatus::InProgress);
}

} // namespace
} // namespace Grimward
