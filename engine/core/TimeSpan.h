/*
 * Represents a duration as one signed 64-bit tick count, from which components, totals,
 * comparisons and arithmetic are all derived. Constructors and the From functions turn other units
 * into ticks, and the accessors divide them back out. Spans are small values: arithmetic returns a
 * new one, and only the compound assignments change a span in place. Nothing here checks for
 * overflow, so sums and products must stay within the 64-bit range.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A signed duration in 100-nanosecond ticks.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // The number of arguments decides what the first one means: (1, 2, 3) is 1 h 2 min 3 s, while
    // (1, 2, 3, 4) is 1 day 2 h 3 min 4 s. Parts aren't range-checked but simply summed, so 90
    // minutes reads back as Hours 1, Minutes 30.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                  seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    // Only declared here because the class is still incomplete at this point; the constexpr
    // definitions follow the class.
    static const TimeSpan Zero, MaxValue, MinValue;

    // Fractional amounts are rounded to the nearest millisecond.
    static TimeSpan FromDays(double value) { return FromScaled(value, 86'400'000.0); }
    static TimeSpan FromHours(double value) { return FromScaled(value, 3'600'000.0); }
    static TimeSpan FromMinutes(double value) { return FromScaled(value, 60'000.0); }
    static TimeSpan FromSeconds(double value) { return FromScaled(value, 1000.0); }
    static TimeSpan FromMilliseconds(double value) { return FromScaled(value, 1.0); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    // Components; all negative for a negative span.
    constexpr int Days() const { return int(m_ticks / TicksPerDay); }
    // Integer division and remainder both truncate toward zero, which gives the parts of a
    // negative span the same sign: -36 hours reads as Days -1, Hours -12.
    constexpr int Hours() const { return int(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return int(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return int(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return int(m_ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return double(m_ticks) / double(TicksPerDay); }
    constexpr double TotalHours() const { return double(m_ticks) / double(TicksPerHour); }
    constexpr double TotalMinutes() const { return double(m_ticks) / double(TicksPerMinute); }
    constexpr double TotalSeconds() const { return double(m_ticks) / double(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return double(m_ticks) / double(TicksPerMillisecond); }

    // Needs a span other than MinValue, whose magnitude doesn't fit in 64 bits.
    constexpr TimeSpan Duration() const { return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks); }
    constexpr TimeSpan Negate() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan Add(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
    constexpr TimeSpan Subtract(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_ticks + b.m_ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_ticks - b.m_ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.m_ticks); }
    // Goes through double and drops the fraction toward zero: 15 ticks * 0.5 gives 7. Counts
    // beyond 2^53 ticks can lose their lowest digits on the way.
    friend constexpr TimeSpan operator*(TimeSpan a, double f) {
        return TimeSpan(std::int64_t(double(a.m_ticks) * f));
    }
    friend constexpr TimeSpan operator/(TimeSpan a, double f) {
        return TimeSpan(std::int64_t(double(a.m_ticks) / f));
    }
    TimeSpan& operator+=(TimeSpan b) { return *this = *this + b; }
    TimeSpan& operator-=(TimeSpan b) { return *this = *this - b; }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;

private:
    // The second argument is the number of milliseconds in one unit: FromMinutes(1.5) passes
    // 60,000, which makes 90,000 ms.
    static TimeSpan FromScaled(double value, double millisPerUnit);

    std::int64_t m_ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

} // namespace engine
