/*
 * Checks when timers fall due, how often they fire and how they are saved, with the clock held at
 * chosen UTC instants. A timer works out its due time from the clock when constructed and
 * registers itself with the scene's updater; a pass of the updater then runs the callbacks that
 * are due and moves those timers on. Loading JSON replaces the due time, which is how the tests
 * make a timer overdue. The updater must exist before a timer is built, and a timer leaves it
 * again on destruction.
 */
#include "SceneFixture.h"

#include "game/foundation/DateTimeExtensions.h"
#include "game/foundation/ZVTimer.h"

#include "engine/core/Debug.h"

using namespace Grimward;

class TimersTest : public SceneFixture {
protected:
    DateTime At(int day, int hour, int minute, int second) {
        return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Utc);
    }
};

TEST_F(TimersTest, DueTimesOfEachKind) {
    struct Case {
        const char* name;
        DateTime now;
        // A factory rather than a finished timer, because the due time is computed in the
        // constructor and the clock must be set first.
        std::function<std::unique_ptr<ZVTimer>()> make;
        DateTime due;
    };
    // Due times are aligned to UTC boundaries, not counted from the moment of creation. Seven days
    // from 08:00 on the 10th is midnight on the 17th, and 13:00:01 rounded up to a multiple of 12
    // hours is midnight on the 11th. An hourly timer created exactly on its boundary is due at
    // once. The monthly timer adds 30 days, so 10 March gives 9 April.
    const Case cases[] = {
        {"daily 1", At(10, 12, 0, 0), [] { return std::make_unique<DailyTimer>(1, nullptr); },
         At(11, 0, 0, 0)},
        {"daily 1 late", At(10, 23, 59, 59), [] { return std::make_unique<DailyTimer>(1, nullptr); },
         At(11, 0, 0, 0)},
        {"daily 7", At(10, 8, 0, 0), [] { return std::make_unique<DailyTimer>(7, nullptr); },
         At(17, 0, 0, 0)},
        {"hourly 6", At(10, 5, 0, 0), [] { return std::make_unique<HourlyTimer>(6, nullptr); },
         At(10, 6, 0, 0)},
        {"hourly 6 on the hour", At(10, 6, 0, 0), [] { return std::make_unique<HourlyTimer>(6, nullptr); },
         At(10, 6, 0, 0)},
        {"hourly 12", At(10, 13, 0, 1), [] { return std::make_unique<HourlyTimer>(12, nullptr); },
         At(11, 0, 0, 0)},
        {"minutely 1", At(10, 5, 0, 30), [] { return std::make_unique<MinutelyTimer>(1, nullptr); },
         At(10, 5, 1, 0)},
        {"monthly", At(10, 9, 0, 0), [] { return std::make_unique<MonthlyTimer>(nullptr); },
         DateTime(2026, 4, 9, 0, 0, 0, DateTimeKind::Utc)},
    };
    for (const auto& c : cases) {
        Clock::SetFixed(c.now);
        auto timer = c.make();
        EXPECT_EQ(timer->invokeTime().Ticks(), c.due.Ticks()) << c.name;
    }
}

// The midnights of the 7th, 8th, 9th and 10th have all gone by, yet the callback runs once and the
// timer jumps to the next midnight after the current time.
TEST_F(TimersTest, OverdueDailyTimerFiresOnceAndMovesToTheNextMidnight) {
    int fired = 0;
    DailyTimer timer(1, [&] { ++fired; });
    JSONNode saved = JSONNode::Object();
    saved["timerEndTime"] = static_cast<double>(At(7, 0, 0, 0).Ticks());
    timer.LoadObjectFromJSON(saved);
    GameState::profileSaveOnLateUpdateRequired = false;
    updater->UpdateTimers();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    EXPECT_EQ(timer.invokeTime().Ticks(), At(11, 0, 0, 0).Ticks());
    updater->UpdateTimers();
    EXPECT_EQ(fired, 1);
    EXPECT_GT(timer.timeleft().Ticks(), 0);
}

TEST_F(TimersTest, OneSecondBeforeMidnight) {
    Clock::SetFixed(At(10, 23, 59, 59));
    int fired = 0;
    DailyTimer timer(1, [&] { ++fired; });
    updater->UpdateTimers();
    EXPECT_EQ(fired, 0);
    Clock::Advance(TimeSpan::FromSeconds(1));
    // Zero time left already counts as due. The clock now reads midnight on the 11th, so the next
    // due time is the 12th.
    EXPECT_EQ(timer.timeleft().Ticks(), 0);
    updater->UpdateTimers();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.invokeTime().Ticks(), At(12, 0, 0, 0).Ticks());
}

TEST_F(TimersTest, MissingEndTimeIsDueAtOnceAndTimeleftGoesNegative) {
    int fired = 0;
    HourlyTimer timer(6, [&] { ++fired; });
    // With no saved end time the timer reads as long overdue instead of keeping the due time from
    // its constructor.
    timer.LoadObjectFromJSON(JSONNode::Object());
    EXPECT_LT(timer.timeleft().Ticks(), 0);
    updater->UpdateTimers();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.GetObjectJSON().Keys(), std::vector<std::string>{"timerEndTime"});
}

TEST_F(TimersTest, SavedEndTimeSurvivesTheRoundTripToFifteenDigits) {
    Clock::SetFixed(At(10, 12, 34, 56).AddTicks(1234567));
    MinutelyTimer timer(1, nullptr);
    JSONNode text = JSONNode::Parse(timer.GetObjectJSON().ToString(1));
    MinutelyTimer restored(1, nullptr);
    restored.LoadObjectFromJSON(text);
    // The tick count passes through a double and through text, which can cost its last digits, so
    // a difference of up to 10,000 ticks is accepted.
    EXPECT_NEAR(static_cast<double>(restored.invokeTime().Ticks()),
                static_cast<double>(timer.invokeTime().Ticks()), 1e4);
}

// Unlike the daily timer, this one calls back once for each missed period and passes the moment
// that period was due.
TEST_F(TimersTest, RepeatingTimerCatchesUpAtMost36PeriodsAPass) {
    std::vector<int64_t> calls;
    RepeatingTimer timer(1, [&](DateTime due) { calls.push_back(due.Ticks()); });
    // 40.5 days back in steps of one day gives 41 due moments, the last of them 12 hours ago. The
    // first pass handles 36 and the second the remaining 5.
    const DateTime firstDue = kStart - TimeSpan::FromDays(40) - TimeSpan::FromHours(12);
    JSONNode saved = JSONNode::Object();
    saved["timerEndTime"] = static_cast<double>(firstDue.Ticks());
    timer.LoadObjectFromJSON(saved);

    LogCapture log;
    GameState::profileSaveOnLateUpdateRequired = false;
    updater->UpdateTimers();
    EXPECT_EQ(calls.size(), 36u);
    EXPECT_TRUE(log.Contains("Repeating timer: loop counter exceed 35, exiting"));
    // A pass cut short by the limit does not ask for a save; the pass that finishes catching up
    // does.
    EXPECT_FALSE(GameState::profileSaveOnLateUpdateRequired);

    updater->UpdateTimers();
    ASSERT_EQ(calls.size(), 41u);
    EXPECT_TRUE(GameState::profileSaveOnLateUpdateRequired);
    // Consecutive days show that no period is skipped or repeated where the first pass stopped and
    // the second went on.
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i], firstDue.AddDays(static_cast<double>(i)).Ticks()) << i;
    EXPECT_EQ(timer.invokeTime().Ticks(), (kStart + TimeSpan::FromHours(12)).Ticks());
    updater->UpdateTimers();
    EXPECT_EQ(calls.size(), 41u);
}

TEST_F(TimersTest, UpdaterPassesOncePerRealSecond) {
    int fired = 0;
    MinutelyTimer timer(1, [&] { ++fired; });
    // The timer is already overdue, so only the updater's own pace delays it: 0.5 s is too short,
    // while 0.5 + 0.6 = 1.1 s brings one pass.
    timer.LoadObjectFromJSON(JSONNode::Object());
    Application::StepSeconds(0.5);
    EXPECT_EQ(fired, 0);
    Application::StepSeconds(0.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, FreedTimerLeavesTheUpdater) {
    {
        DailyTimer timer(1, nullptr);
        EXPECT_EQ(updater->timers.size(), 1u);
    }
    EXPECT_TRUE(updater->timers.empty());
}

TEST_F(TimersTest, RegistrationWithoutUpdaterLogsTheBusError) {
    // The pointer kept by the fixture is dead after this. Building a timer must still succeed and
    // only log the error.
    Object::DestroyImmediate(updater);
    LogCapture log;
    DailyTimer orphan(1, nullptr);
    EXPECT_TRUE(log.Contains(EventManager::kMissingComponentError));
}

TEST(DateTimeExtensions, Rounding) {
    const TimeSpan hour = TimeSpan::FromHours(1);
    const DateTime on(2026, 1, 1, 5, 0, 0);
    const DateTime off(2026, 1, 1, 5, 20, 0);
    // A time already on the boundary is not pushed to the next one, while 05:20 goes up to 06:00
    // or down to 05:00. A zero interval is rejected with an exception.
    EXPECT_EQ(DateTimeExtensions::RoundUp(on, hour), on);
    EXPECT_EQ(DateTimeExtensions::RoundUp(off, hour), DateTime(2026, 1, 1, 6, 0, 0));
    EXPECT_EQ(DateTimeExtensions::RoundDown(off, hour), on);
    EXPECT_THROW(DateTimeExtensions::Round(on, TimeSpan(0), true), std::invalid_argument);
}

TEST_F(TimersTest, AFaultingCallbackDoesNotStopTheOtherTimers) {
    int fired = 0;
    // Registered ahead of the healthy timer, so an exception escaping the updater's loop would
    // keep the second callback from running.
    DailyTimer faulty(1, [] { throw std::runtime_error("boom"); });
    DailyTimer healthy(1, [&] { ++fired; });
    faulty.LoadObjectFromJSON(JSONNode::Object());
    healthy.LoadObjectFromJSON(JSONNode::Object());
    StepSeconds(1.1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log().Contains("Timer callback failed: boom"));
    // The failing timer is moved on as well, so it does not throw again on the next pass.
    EXPECT_EQ(faulty.invokeTime().Ticks(), At(11, 0, 0, 0).Ticks());
    healthy.LoadObjectFromJSON(JSONNode::Object());
    StepSeconds(1.1);
    EXPECT_EQ(fired, 2);
}
