/*
 * Does the calendar arithmetic and text formatting behind DateTime, along with TimeSpan's scaling
 * and printing. A date is a count of 100 ns ticks from 0001-01-01: the constructors turn clamped
 * fields into ticks through TicksOf, and the date getters go back through CivilOf. Amounts in
 * scaled units are rounded to whole milliseconds before they are added. Conversions between local
 * time and UTC ask Clock for the offset.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Days from 0001-01-01, where ticks start, to 1970-01-01, where the two civil conversions below
// count from.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1970-01-01 this gives year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil, using the same 400-year eras of 146097 days and years that begin in
// March.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Removes the leap days before dividing by 365. The last term matters only on day 146096, the
    // final day of an era, which would otherwise come out as year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = int(std::int64_t(yoe) + era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, and the return below
    // moves those into the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

// Fields out of range are clamped, not carried over: 31 February 2023 becomes 28 February, and
// hour 24 becomes 23. Year and month are clamped before the day, because the day's limit depends
// on both.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DateTime::DaysInMonth(year, month));
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    const std::int64_t time = std::int64_t(std::clamp(hour, 0, 23)) * TimeSpan::TicksPerHour +
                              std::int64_t(std::clamp(minute, 0, 59)) * TimeSpan::TicksPerMinute +
                              std::int64_t(std::clamp(second, 0, 59)) * TimeSpan::TicksPerSecond +
                              std::int64_t(std::clamp(millisecond, 0, 999)) * TimeSpan::TicksPerMillisecond;
    return days * TimeSpan::TicksPerDay + time;
}

// Rounds to whole milliseconds with halves going away from zero, then returns ticks: 2.5 ms
// becomes 3 ms and -2.5 ms becomes -3 ms. NaN would come out as MaxTicks, so both callers handle
// it first.
std::int64_t RoundToMillis(double value, double millisPerUnit) {
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Saturate instead of overflowing on absurd amounts.
    constexpr double kMaxMillis = double(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    if (!(millis < kMaxMillis)) return DateTime::MaxTicks;
    if (!(millis > -kMaxMillis)) return -DateTime::MaxTicks;
    return std::int64_t(millis) * TimeSpan::TicksPerMillisecond;
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

} // namespace

const char* ToString(DayOfWeek day) {
    return kDayNames[int(day)];
}

TimeSpan TimeSpan::FromScaled(double value, double millisPerUnit) {
    if (std::isnan(value)) return Zero;
    return TimeSpan(RoundToMillis(value, millisPerUnit));
}

std::string TimeSpan::ToString() const {
    // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN, which has no
    // positive counterpart in 64 signed bits.
    std::uint64_t t = m_ticks < 0 ? std::uint64_t(0) - std::uint64_t(m_ticks) : std::uint64_t(m_ticks);
    const std::uint64_t days = t / TicksPerDay;
    t %= TicksPerDay;
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", m_ticks < 0 ? "-" : "");
    if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", (unsigned long long)days);
    n += std::snprintf(buf + n, sizeof buf - n, "%02d:%02d:%02d", int(t / TicksPerHour),
                       int(t / TicksPerMinute % 60), int(t / TicksPerSecond % 60));
    // The fraction appears only when it is not zero, and always with seven digits: 1.5 seconds
    // prints as 00:00:01.5000000.
    if (t % TicksPerSecond) std::snprintf(buf + n, sizeof buf - n, ".%07d", int(t % TicksPerSecond));
    return buf;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, 0, 0, 0, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second, millisecond), kind) {}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index within 0 to 11 for any month passed in.
    month = std::clamp(month, 1, 12);
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilOf(m_ticks).year;
}
int DateTime::Month() const {
    return CivilOf(m_ticks).month;
}
int DateTime::Day() const {
    return CivilOf(m_ticks).day;
}

int DateTime::DayOfYear() const {
    const Civil c = CivilOf(m_ticks);
    // Adding one makes 1 January day 1.
    return int(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Saturating add: the result is clamped by the constructor.
    if (ticks > 0 && m_ticks > INT64_MAX - ticks) return DateTime(MaxTicks, m_kind);
    if (ticks < 0 && m_ticks < INT64_MIN - ticks) return DateTime(0, m_kind);
    return DateTime(m_ticks + ticks, m_kind);
}

DateTime DateTime::AddScaled(double value, double millisPerUnit) const {
    if (std::isnan(value)) return *this;
    return AddTicks(RoundToMillis(value, millisPerUnit));
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilOf(m_ticks);
    // Counts months from year 0 so that year and month come from one division. 31 January 2024
    // plus one month is 24289, which gives year 2024 and month index 1, and the day is then cut to
    // 29 February.
    const std::int64_t total = std::int64_t(c.year) * 12 + (c.month - 1) + months;
    const int year = int(std::clamp<std::int64_t>(total / 12, 1, 9999));
    // If the year had to be clamped, the month goes to the matching end of the range: January of
    // year 1 or December of 9999.
    const int month = year == int(total / 12) ? int(total % 12) + 1 : (total < 12 ? 1 : 12);
    const int day = std::min(c.day, DaysInMonth(year, month));
    const std::int64_t date = (DaysFromCivil(year, month, day) + kDaysTo1970) * TimeSpan::TicksPerDay;
    // The time of day is carried over unchanged.
    return DateTime(date + m_ticks % TimeSpan::TicksPerDay, m_kind);
}

DateTime DateTime::ToLocalTime() const {
    // Any kind other than Local is treated as UTC here.
    if (m_kind == DateTimeKind::Local) return *this;
    return DateTime(AddTicks(Clock::LocalOffset(*this).Ticks()).m_ticks, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // The offset at the local instant is close enough to the one at the matching UTC instant,
    // except inside the hour a DST change skips or repeats.
    const TimeSpan guess = Clock::LocalOffset(*this);
    // The second lookup uses the estimated UTC instant. With an offset of two hours, local 12:00
    // is looked up again at 10:00.
    const TimeSpan offset = Clock::LocalOffset(AddTicks(-guess.Ticks()));
    return DateTime(AddTicks(-offset.Ticks()).m_ticks, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    // A single letter names a standard format and is replaced by its full pattern. One that isn't
    // listed falls through and is read as a custom pattern.
    if (format.size() == 1) {
        switch (format[0]) {
        case 'd':
            format = "MM/dd/yyyy";
            break;
        case 'D':
            format = "dddd, dd MMMM yyyy";
            break;
        case 'g':
            format = "MM/dd/yyyy HH:mm";
            break;
        case 'G':
            format = "MM/dd/yyyy HH:mm:ss";
            break;
        case 's':
            format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
            break;
        case 'u':
            format = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
            break;
        case 'o':
        case 'O':
            format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
            break;
        case 't':
            format = "HH:mm";
            break;
        case 'T':
            format = "HH:mm:ss";
            break;
        default:
            break;
        }
    }
    const Civil c = CivilOf(m_ticks);
    std::string out;
    char buf[32];
    auto number = [&](long long v, int width) {
        std::snprintf(buf, sizeof buf, "%0*lld", width, v);
        out += buf;
    };
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        // Equal letters in a row form one field, and the length of the run selects its width or
        // style.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
        case 'y':
            if (run <= 2)
                number(c.year % 100, int(run));
            else
                number(c.year, int(run));
            break;
        case 'M':
            if (run <= 2)
                number(c.month, int(run));
            else
                out += run == 3 ? std::string(kMonthNames[c.month - 1], 3) : kMonthNames[c.month - 1];
            break;
        case 'd':
            if (run <= 2)
                number(c.day, int(run));
            else {
                // Three letters give the short day name and four or more the full one, as with
                // months.
                const char* name = kDayNames[int(DayOfWeek())];
                out += run == 3 ? std::string(name, 3) : name;
            }
            break;
        case 'H':
            number(Hour(), int(std::min<std::size_t>(run, 2)));
            break;
        case 'h':
            // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            number(Hour() % 12 == 0 ? 12 : Hour() % 12, int(std::min<std::size_t>(run, 2)));
            break;
        case 'm':
            number(Minute(), int(std::min<std::size_t>(run, 2)));
            break;
        case 's':
            number(Second(), int(std::min<std::size_t>(run, 2)));
            break;
        case 'f':
        case 'F': {
            const std::size_t digits = std::min<std::size_t>(run, 7);
            // All seven digits are printed first and then cut to the run's length, so the fraction
            // is truncated, not rounded: .1239999 with "fff" gives 123.
            std::snprintf(buf, sizeof buf, "%07d", int(m_ticks % TimeSpan::TicksPerSecond));
            std::string frac(buf, digits);
            if (ch == 'F')
                while (!frac.empty() && frac.back() == '0') frac.pop_back();
            out += frac;
            break;
        }
        case 't':
            out += run == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
            break;
        case 'K':
            // UTC prints Z and local time prints its offset, so -330 minutes becomes -05:30. Any
            // other kind prints nothing.
            if (m_kind == DateTimeKind::Utc)
                out += 'Z';
            else if (m_kind == DateTimeKind::Local) {
                const std::int64_t minutes =
                    Clock::LocalOffset(ToUniversalTime()).Ticks() / TimeSpan::TicksPerMinute;
                const std::int64_t a = minutes < 0 ? -minutes : minutes;
                std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", minutes < 0 ? '-' : '+',
                              (long long)(a / 60), (long long)(a % 60));
                out += buf;
            }
            break;
        case '\'':
        case '"': {
            // Quoted literal.
            std::size_t end = format.find(ch, i + 1);
            // A quote that is never closed takes in the rest of the format.
            if (end == std::string_view::npos) end = format.size();
            out.append(format.substr(i + 1, end - i - 1));
            i = end + 1;
            // The index has already moved past the literal, so the shared step by run below must
            // be skipped.
            continue;
        }
        case '\\':
            // The next character is copied literally; a backslash at the very end prints nothing.
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        case '%':
            // Only the percent sign is skipped. It lets "%d" print the bare day number, where "d"
            // alone would expand to the short date pattern.
            i += 1;
            continue;
        default:
            out.append(run, ch);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace engine
