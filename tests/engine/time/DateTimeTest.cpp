/*
 * Pins down the date, duration and clock types with known values. DateTime and TimeSpan count the
 * same ticks of 100 ns, so 10,000 make a millisecond, and subtracting two dates gives a TimeSpan.
 * The first tests use plain values and need no set-up. The clock test changes static state that
 * other code reads too, so it runs in a fixture that puts the state back.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Restores the system clock after each test.
class ClockTest : public ::testing::Test {
protected:
    // The time source and the local offset are separate settings, so each needs its own reset; a
    // leftover of either would reach later tests.
    void TearDown() override {
        Clock::UseSystem();
        Clock::UseSystemLocalOffset();
    }
};
} // namespace

TEST(DateTime, KnownTickCounts) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
    };
    // The 250 ms in the 2023 case show up as 2,500,000 ticks at the end of its count.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621355968000000000},
        {DateTime(2000, 2, 29, 12, 30, 15), 630874242150000000},
        {DateTime(2023, 12, 17, 8, 0, 0, 250), 638383968002500000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 3155378975999990000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.date.ToString("o");
        // The way back from ticks to a calendar date is checked too, on the date fields only.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.date.Year());
        EXPECT_EQ(back.Month(), c.date.Month());
        EXPECT_EQ(back.Day(), c.date.Day());
    }
}

TEST(DateTime, CalendarFields) {
    const DateTime d(2024, 3, 1, 17, 45, 30, 125);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 1);
    EXPECT_EQ(d.Hour(), 17);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 125);
    // 31 days of January, 29 of February and 1 of March.
    EXPECT_EQ(d.DayOfYear(), 61); // leap year
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(d.Date(), DateTime(2024, 3, 1));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 17, 45, 30, 125));
    // A century year is a leap year only when 400 divides it, so 2000 is one and 1900 is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTime, Arithmetic) {
    const DateTime start(2023, 1, 31, 23, 59, 59, DateTimeKind::Utc);
    EXPECT_EQ(start.AddSeconds(1), DateTime(2023, 2, 1));
    // One day leads to 1 February 23:59:59, and the remaining half day to 11:59:59 on the 2nd.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2023, 2, 2, 11, 59, 59));
    EXPECT_EQ(start.AddHours(-24), DateTime(2023, 1, 30, 23, 59, 59));
    EXPECT_EQ(start.AddMinutes(2), DateTime(2023, 2, 1, 0, 1, 59));
    EXPECT_EQ(start.AddMonths(1), DateTime(2023, 2, 28, 23, 59, 59)); // clamped day
    // Thirteen months on is February 2024, so day 31 is cut to 29 there, not to 28.
    EXPECT_EQ(start.AddMonths(13), DateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2022, 11, 30, 23, 59, 59));
    EXPECT_EQ(start.AddYears(1).Year(), 2024);
    EXPECT_EQ(start.AddMilliseconds(0.4), start); // rounded to whole milliseconds
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((DateTime(2023, 1, 2) - DateTime(2023, 1, 1)).TotalHours(), 24.0);
    EXPECT_EQ(DateTime(2023, 1, 2) - TimeSpan::FromDays(1), DateTime(2023, 1, 1));
    // Saturation instead of overflow.
    EXPECT_EQ(DateTime::MaxValue.AddDays(10), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddDays(-10), DateTime::MinValue);
    EXPECT_EQ(DateTime::MinValue.AddTicks(INT64_MIN), DateTime::MinValue);
    // A plain 64-bit sum would overflow here, so the limit has to be applied without first
    // computing it.
    EXPECT_EQ(DateTime::MaxValue.AddTicks(INT64_MAX), DateTime::MaxValue);
    // Comparisons use ticks only.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(2020, 1, 1), DateTime(2020, 1, 2));
}

TEST(DateTime, Formatting) {
    const DateTime d(2024, 7, 4, 9, 5, 3, 42, DateTimeKind::Utc);
    struct Case {
        const char* format;
        const char* text;
    };
    // A single letter is a standard format, so "d" prints the whole short date; "%d" asks for the
    // day number alone. Quoted text is copied as it is, and F drops trailing zeros where f keeps
    // them: 0420 becomes 042.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-07-04 09:05:03"},
        {"G", "07/04/2024 09:05:03"},
        {"d", "07/04/2024"},
        {"s", "2024-07-04T09:05:03"},
        {"o", "2024-07-04T09:05:03.0420000Z"},
        {"u", "2024-07-04 09:05:03Z"},
        {"dddd, MMMM d", "Thursday, July 4"},
        {"ddd MMM yy", "Thu Jul 24"},
        {"h:mm tt", "9:05 AM"},
        {"HH:mm:ss.fff", "09:05:03.042"},
        {"ss.FFFF", "03.042"},
        {"'day' d", "day 4"},
        {"%d", "4"},
    };
    for (const auto& c : cases) EXPECT_EQ(d.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(d.ToString(), "07/04/2024 09:05:03");
}

TEST(TimeSpan, PartsTotalsAndText) {
    const TimeSpan s(1, 2, 3, 4, 5);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_EQ(s.Milliseconds(), 5);
    // 26 hours, plus 3/60, 4/3600 and 5/3,600,000 of an hour.
    EXPECT_NEAR(s.TotalHours(), 26.0511125, 1e-7);
    EXPECT_EQ(s.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
    const TimeSpan neg = -TimeSpan(1, 30, 0);
    // Each part of a negative span carries the sign, while the text shows a single minus in front.
    EXPECT_EQ(neg.Hours(), -1);
    EXPECT_EQ(neg.Minutes(), -30);
    EXPECT_EQ(neg.ToString(), "-01:30:00");
    EXPECT_EQ(neg.Duration(), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMinutes(-0.5), TimeSpan(0, 0, -30));
    // The value is far beyond 64 bits, so it must be limited before it is converted to an integer.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan(DateTime::MaxTicks));
    EXPECT_LT(TimeSpan::FromHours(1), TimeSpan::FromHours(2));
}

TEST_F(ClockTest, FixedAdvanceAndLocalOffset) {
    const DateTime fixed(2024, 1, 1, 23, 30, 0, DateTimeKind::Utc);
    Clock::SetFixed(fixed);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::UtcNow(), fixed);
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    // Advancing a fixed clock moves the fixed time: 23:30 plus an hour is 00:30 on the next day.
    Clock::Advance(TimeSpan(1, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 1, 2, 0, 30, 0));

    Clock::SetLocalOffset(TimeSpan(-5, 0, 0));
    // 00:30 UTC on the 2nd, less five hours, is 19:30 on the 1st, so Today still gives the 1st.
    EXPECT_EQ(Clock::Now(), DateTime(2024, 1, 1, 19, 30, 0));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::Today(), DateTime(2024, 1, 1));
    EXPECT_EQ(Clock::Now().ToUniversalTime(), Clock::UtcNow());
    // A time that is already local is returned unchanged; the one below has no kind and is taken
    // as UTC, so it does move.
    EXPECT_EQ(Clock::Now().ToLocalTime(), Clock::Now());
    EXPECT_EQ(DateTime(2024, 1, 1).ToLocalTime(), DateTime(2023, 12, 31, 19, 0, 0));
    EXPECT_EQ(Clock::Now().ToString("K"), "-05:00");

    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_GT(Clock::UtcNow().Year(), 2020);
    // A shifted system clock keeps running from the shifted time.
    const DateTime before = Clock::UtcNow();
    Clock::Advance(TimeSpan::FromDays(3));
    EXPECT_GE((Clock::UtcNow() - before).TotalDays(), 3.0);
    // The range leaves 0.1 day, over two hours, for time that passes between the two readings.
    EXPECT_LT((Clock::UtcNow() - before).TotalDays(), 3.1);
}
