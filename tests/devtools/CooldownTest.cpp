/*
 * Checks named timers that run a callback once or on a repeating grid, and the small bench
 * component that shows them on labels. Most tests move the Clock by hand and call Pass directly,
 * so that due times are exact. The last two let stepped frames drive the passes, which depend on
 * game time while due times depend on the Clock. A late pass makes up for each missed repeat, and
 * callbacks may add or remove timers while it runs.
 */
#include "game/devtools/Cooldown.h"

#include "tests/support/TestEnv.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Grimward;

namespace {
const TimeSpan kHour = TimeSpan::FromHours(1);
}

class CooldownFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clock::SetLocalOffset(TimeSpan::FromHours(3));
        SceneManager::CreateScene("Cooldowns");
        holder = GameObject::Create("Cooldown");
        // The component is added but no frame is stepped, so the tests decide when the first pass
        // happens.
        cd = holder->AddComponent<Cooldown>();
    }
    GameObject* holder = nullptr;
    Cooldown* cd = nullptr;
    int calls = 0;
    // The callback captures the fixture, so several timers can share one counter.
    std::function<void()> count() {
        return [this] { ++calls; };
    }
};

TEST_F(CooldownFixture, OneShotFiresOnceWhenDueAndIsRemoved) {
    cd->Add("once", TimeSpan::FromSeconds(2), count());
    cd->Pass();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cd->GetRemainingTime("once"), TimeSpan::FromSeconds(2));
    Clock::Advance(TimeSpan::FromSeconds(2));
    cd->Pass();
    // The second pass shows that the timer is gone and does not fire again.
    cd->Pass();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cd->Contains("once"));
}

TEST_F(CooldownFixture, DuplicateNamesAndBadPeriodsAreRefused) {
    cd->AddRepeating("t", kHour, count());
    struct Case {
        const char* name;
        TimeSpan period;
        bool repeating;
        const char* log;
    };
    const Case cases[] = {
        {"t", kHour, false, "Timer already exist t"},
        {"t", kHour, true, "Timer already exist t"},
        {"zero", TimeSpan::Zero, false, "Timer period must be positive zero"},
        {"zero", TimeSpan::Zero, true, "Timer period must be positive zero"},
        {"neg", -kHour, true, "Timer period must be positive neg"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, because two rows expect the same message and an old one would
        // satisfy the check.
        log().Clear();
        if (c.repeating)
            cd->AddRepeating(c.name, Clock::Now().AddHours(-5), c.period, count());
        else
            cd->Add(c.name, c.period, count());
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.log)) << c.name;
    }
    ASSERT_EQ(cd->timers().size(), 1u);
    EXPECT_EQ(cd->GetRemainingTime("t"), TimeSpan::Zero); // the original, untouched: due at once
    EXPECT_FALSE(cd->Contains("T"));                      // exact match
}

TEST_F(CooldownFixture, MissingTimerReportsNineHoursNine) {
    EXPECT_EQ(cd->GetRemainingTime("nope"), TimeSpan(9, 9, 0));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "cant find timer nope"));
}

TEST_F(CooldownFixture, RepeatingGridStartsAtTheNextPointNotBeforeNow) {
    struct Case {
        double periodsAgo, dueIn;
    };
    // A start 12.5 periods ago puts grid points half a period either side of now, so the next is
    // due in 0.5. At exactly 3 periods a point falls on now and is due at once. A start 2 periods
    // ahead is kept as it is.
    const Case cases[] = {{12.5, 0.5}, {3.0, 0.0}, {-2.0, 2.0}, {0.25, 0.75}};
    for (const auto& c : cases) {
        cd->RemoveAll();
        cd->AddRepeating("r", Clock::Now() - kHour * c.periodsAgo, kHour, count());
        EXPECT_EQ(cd->GetRemainingTime("r"), kHour * c.dueIn) << c.periodsAgo;
    }
}

TEST_F(CooldownFixture, RepeatingCatchesUpEveryMissedPeriod) {
    cd->AddRepeating("r", kHour, count()); // due now, then every hour
    cd->Pass();
    EXPECT_EQ(calls, 1);
    // The points at 1, 2 and 3 hours are now due, so one pass adds three calls to the first. The
    // next point is at 4 hours, an hour away.
    Clock::Advance(kHour * 3.0);
    cd->Pass();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(cd->GetRemainingTime("r"), kHour);
}

TEST_F(CooldownFixture, TimersAddedByACallbackWaitForTheNextPass) {
    // The new timer has a tiny period, yet it must wait for a later pass, or a callback that keeps
    // adding timers could hold up the current one.
    cd->Add("adder", TimeSpan::FromSeconds(1), [this] { cd->Add("late", TimeSpan(1), count()); });
    Clock::Advance(TimeSpan::FromSeconds(5));
    cd->Pass();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cd->Contains("late"));
    EXPECT_FALSE(cd->Contains("adder"));
    Clock::Advance(TimeSpan::FromSeconds(1));
    cd->Pass();
    EXPECT_EQ(calls, 1);
}

TEST_F(CooldownFixture, TimersRemovedByACallbackAreSkipped) {
    int cleared = 0;
    // Both timers are several periods overdue, so without the removal each would run repeatedly in
    // this pass.
    cd->AddRepeating("clearer", TimeSpan::FromSeconds(1), [&] {
        ++cleared;
        cd->RemoveAll();
    });
    cd->AddRepeating("after", TimeSpan::FromSeconds(1), count());
    Clock::Advance(TimeSpan::FromSeconds(5));
    cd->Pass();
    EXPECT_EQ(cleared, 1); // its own catch-up stops once it is gone
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cd->timers().empty());
}

TEST_F(CooldownFixture, PassRunsEverySecondOfGameTimeAndStopsAtTimeScaleZero) {
    cd->AddRepeating("r", Clock::Now().AddSeconds(1), TimeSpan::FromSeconds(1), count());
    StepFrames(1); // the routine starts and passes once: nothing due yet
    EXPECT_EQ(calls, 0);
    // The Clock still advances while game time stands still, so calls become due but no pass runs
    // them.
    Time::timeScale = 0.0f;
    Clock::Advance(TimeSpan::FromSeconds(4));
    StepSeconds(3.0);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1.0f;
    StepSeconds(1.1);
    // The points at 1, 2, 3 and 4 seconds are made up together once passes resume.
    EXPECT_EQ(calls, 4);
}

TEST_F(CooldownFixture, BenchCountsDownOnItsLabels) {
    // 21:00 local: the five-hourly grid from midnight is next due at 01:00 (4 h).
    Clock::SetFixed(DateTime(2025, 3, 14, 18, 0, 0, DateTimeKind::Utc));
    auto* bench = holder->AddComponent<CooldownTest>();
    // The labels are assigned before the first frame, when the bench starts writing to them.
    bench->label = GameObject::Create("Label")->AddComponent<Text>();
    bench->singleEventlabel = GameObject::Create("Single")->AddComponent<Text>();
    StepFrames(1);
    EXPECT_EQ(bench->label->text, "Counter: 0 4:0:0");
    EXPECT_EQ(bench->singleEventlabel->text, "single event in 0:10");
    // Eleven seconds takes the Clock past the 10-second event, and the step after it gives a pass
    // time to run.
    Clock::Advance(TimeSpan::FromSeconds(11));
    StepSeconds(1.1);
    EXPECT_TRUE(bench->singleEvent);
    EXPECT_TRUE(log().Contains("Event"));
    Clock::Advance(TimeSpan::FromHours(4));
    StepSeconds(1.1);
    EXPECT_EQ(bench->counter, 1);
    EXPECT_TRUE(log().Contains("Repeating event"));
}
