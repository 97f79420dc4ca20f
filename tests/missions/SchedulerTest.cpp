/*
 * Checks that events on a repeating day cycle get the start date nearest to today. The clock is
 * fixed before a Scheduler is built, because construction takes the dates from the current day,
 * and the entries are then read straight from schedule. SetupDate is also driven directly, with
 * cycle lengths other than the scheduler's own 3.
 */
#include "game/missions/activities/Scheduler.h"

#include "engine/core/Clock.h"
#include "tests/missions/MissionsFixture.h"

namespace Grimward {
namespace {

class SchedulerTest : public MissionsFixture {};

TEST_F(SchedulerTest, StartDatesAroundTheCycleAndTheYearsEnd) {
    struct Case {
        int year, month, day;
        // Days from today to the starts of InTheDark, AtDoomsGate, SignOfEvil and TheLastStand.
        int relative[4];
    };
    const Case cases[] = {
        {2026, 1, 3, {1, -1, 0, 1}},    // day 3, mod 0
        {2026, 1, 1, {0, 1, -1, 0}},    // day 1, mod 1
        {2026, 1, 2, {-1, 0, 1, -1}},   // day 2, mod 2
        {2025, 12, 31, {-1, 0, 1, -1}}, // day 365, mod 2
        {2024, 12, 31, {1, -1, 0, 1}},  // day 366 of a leap year, mod 0
        {2026, 3, 1, {1, -1, 0, 1}},    // day 60, mod 0
    };
    for (const auto& c : cases) {
        const DateTime noon(c.year, c.month, c.day, 12, 0, 0);
        Clock::SetFixed(noon);
        Scheduler scheduler;
        ASSERT_EQ(scheduler.schedule.size(), 4u);
        EXPECT_EQ(scheduler.CalculateSchedulerLengthDays(), 3);
        for (int i = 0; i < 4; ++i) {
            const SchedulerEntry& entry = scheduler.schedule[i];
            EXPECT_EQ(entry.relativeDay, c.relative[i])
                << c.year << "-" << c.month << "-" << c.day << " #" << i;
            EXPECT_EQ(entry.startDate, noon.Date().AddDays(c.relative[i])) << i;
        }
    }
}

// The cycle counts from the day of the year, so its phase breaks at New Year. Entry 1 starts on 31
// December (day 365, mod 2) and again on 2 January (day 2), two days later instead of three.
TEST_F(SchedulerTest, PhaseJumpsAtTheTurnOfTheYear) {
    Clock::SetFixed(DateTime(2025, 12, 31, 23, 0, 0));
    Scheduler before;
    Clock::SetFixed(DateTime(2026, 1, 1, 1, 0, 0));
    Scheduler after;
    EXPECT_EQ(before.schedule[1].startDate, DateTime(2025, 12, 31));
    EXPECT_EQ(after.schedule[1].startDate, DateTime(2026, 1, 2));
    EXPECT_EQ(after.schedule[0].startDate, after.schedule[3].startDate);
}

TEST_F(SchedulerTest, SetupDateArithmetic) {
    struct Case {
        int schedulerDay, dayOfYear, length, relative;
    };
    // The gap schedulerDay - dayOfYear % length moves by one length when it exceeds half a cycle:
    // 7 - 1 = 6 of 7 becomes -1, and 1 - 6 = -5 becomes 2. A gap of exactly half keeps its sign,
    // as -2 and 2 do at length 4.
    const Case cases[] = {
        {1, 3, 3, 1}, {3, 3, 3, 0}, {2, 3, 3, -1}, {1, 7, 4, -2},
        {4, 8, 4, 0}, {3, 9, 4, 2}, {7, 1, 7, -1}, {1, 6, 7, 2},
    };
    const DateTime today(2026, 6, 1);
    for (const auto& c : cases) {
        SchedulerEntry entry(c.schedulerDay, SEID::InTheDark);
        entry.SetupDate(c.dayOfYear, c.length, today);
        EXPECT_EQ(entry.relativeDay, c.relative) << c.schedulerDay << " " << c.dayOfYear << " " << c.length;
        EXPECT_EQ(entry.startDate, today.AddDays(c.relative));
    }
}

// A zero length has to be caught before the modulo, which would divide by zero; relativeDay stays
// 0.
TEST_F(SchedulerTest, EmptyCycleSetsNothing) {
    SchedulerEntry entry(1, SEID::TheLastStand);
    entry.SetupDate(100, 0, DateTime(2026, 6, 1));
    EXPECT_EQ(entry.relativeDay, 0);
}

} // namespace
} // namespace Grimward
