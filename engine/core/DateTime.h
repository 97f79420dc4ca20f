#pragma once
#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time as 100-nanosecond ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar,
// tagged with its kind. Comparisons and differences use the tick count only. Results that would fall
// outside MinValue..MaxValue are clamped to them.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), m_kind(kind) {}
    // Out-of-range fields are clamped to the nearest valid date.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue, MaxValue, UnixEpoch;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime FromUnixTimeMilliseconds(std::int64_t ms) {
        return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
    }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return int(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return int(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return int(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const {
        return engine::DayOfWeek((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
    }
    // 1..366
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    // Fractional amounts are rounded to the nearest millisecond.
    DateTime AddDays(double value) const { return AddScaled(value, 86'400'000.0); }
    DateTime AddHours(double value) const { return AddScaled(value, 3'600'000.0); }
    DateTime AddMinutes(double value) const { return AddScaled(value, 60'000.0); }
    DateTime AddSeconds(double value) const { return AddScaled(value, 1000.0); }
    DateTime AddMilliseconds(double value) const { return AddScaled(value, 1.0); }
    // Calendar months; the day is clamped to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime Subtract(TimeSpan span) const { return AddTicks(-span.Ticks()); }

    // Through the clock's local offset. A Local value stays as it is in ToLocalTime, a Utc value in
    // ToUniversalTime; Unspecified counts as the other kind.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    std::int64_t ToUnixTimeMilliseconds() const {
        return (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    }
    std::int64_t ToUnixTimeSeconds() const { return (m_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond; }

    // The general format of the invariant culture: "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Standard ("d", "D", "g", "G", "s", "o", "u", "t", "T") or custom ("yyyy-MM-dd HH:mm:ss.fff")
    // format strings with the usual specifiers, English month and day names.
    std::string ToString(std::string_view format) const;

    friend DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
    friend DateTime operator-(DateTime d, TimeSpan s) { return d.Subtract(s); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan s) { return *this = *this + s; }
    DateTime& operator-=(TimeSpan s) { return *this = *this - s; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_ticks == b.m_ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.m_ticks <=> b.m_ticks;
    }

private:
    DateTime AddScaled(double value, double millisPerUnit) const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{UnixEpochTicks, DateTimeKind::Utc};

const char* ToString(DayOfWeek day);

} // namespace engine
