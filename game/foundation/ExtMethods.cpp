/*
 * Supplies the non-template helpers: locked random draws, compact number and duration text, UTC
 * date tests, small vector and colour maths and a JSON key test. Seed and the Random overloads
 * share one generator and one mutex. Each holds the lock for a single step, so draws from several
 * threads may interleave within a series. The other functions keep no state between calls, though
 * DatePassed and TimeFromNow read the clock each time.
 */
#include "game/foundation/ExtMethods.h"

#include "engine/core/Clock.h"

#include <cmath>

namespace Grimward {

// Callers must hold syncLock: C++ guards the construction of a local static, but not its later
// use.
SystemRandom& ExtMethods::random() {
    static SystemRandom generator;
    return generator;
}

void ExtMethods::Seed(int seed) {
    std::lock_guard<std::mutex> lock(syncLock);
    random() = SystemRandom(seed);
}

int ExtMethods::Random() {
    std::lock_guard<std::mutex> lock(syncLock);
    return random().Next();
}

int ExtMethods::Random(int maxValue) {
    std::lock_guard<std::mutex> lock(syncLock);
    return random().Next(maxValue);
}

int ExtMethods::Random(int minValue, int maxValue) {
    std::lock_guard<std::mutex> lock(syncLock);
    return random().Next(minValue, maxValue);
}

static std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for 1234567, i = 1
        // leaves 6 and i = 4 leaves 3, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) text += ',';
        text += digits[static_cast<size_t>(i)];
    }
    return value < 0 ? "-" + text : text;
}

// scaled / 10^decimals in the "0.#"/"0.##" form: no trailing zeros.
static std::string Decimal(long long scaled, int decimals) {
    long long divisor = decimals == 1 ? 10 : 100;
    long long whole = scaled / divisor;
    long long fraction = scaled % divisor;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    // As a number the remainder has lost its leading zeros, so they are restored before trailing
    // ones are cut: 105 with two decimals leaves 5, becomes "05" and gives 1.05, while 120 gives
    // 1.2.
    std::string digits = std::to_string(fraction);
    while (static_cast<int>(digits.size()) < decimals) digits.insert(digits.begin(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

// Integer division cuts and never rounds up: 12399 / 100 is 123, shown as 12.3K. From 100000 to
// 999999 the inner call receives 100 to 999 and returns plain digits. Negative values all take the
// first branch and are written in full.
std::string ExtMethods::ToShortString(long long v) {
    if (v < 10000) return Grouped(v);
    if (v < 100000) return Decimal(v / 100, 1) + "K";
    if (v < 1000000) return ToShortString(v / 1000) + "K";
    if (v < 10000000) return Decimal(v / 10000, 2) + "M";
    return Decimal(v / 100000, 1) + "M";
}

std::string ExtMethods::ToNiceString(TimeSpan span) {
    const long long ticks = span.Ticks();
    const long long days = ticks / TimeSpan::TicksPerDay;
    const long long hours = (ticks / TimeSpan::TicksPerHour) % 24;
    const long long minutes = (ticks / TimeSpan::TicksPerMinute) % 60;
    const long long seconds = (ticks / TimeSpan::TicksPerSecond) % 60;
    // Just the two largest units are shown and the rest is dropped, so 1 day, 5 hours and 59
    // minutes reads "1d 5h".
    if (days != 0) return std::to_string(days) + "d " + std::to_string(hours) + "h";
    if (hours != 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "min";
    return std::to_string(minutes) + "m " + std::to_string(seconds) + "sec";
}

std::string ExtMethods::ToRomanNumeral(int value) {
    // The limit keeps value / 1000 within the four entries of the thousands table.
    if (value < 0 || value > 3999) throw std::out_of_range("Roman numerals cover 0 to 3999");
    static const char* const thousands[] = {"", "M", "MM", "MMM"};
    static const char* const hundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* const ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    // One text per decimal digit: 1994 picks M, CM, XC and IV.
    return std::string(thousands[value / 1000]) + hundreds[(value / 100) % 10] + tens[(value / 10) % 10] +
           ones[value % 10];
}

// A date equal to the present moment has not passed yet.
bool ExtMethods::DatePassed(DateTime date) {
    return date.Ticks() < Clock::UtcNow().Ticks();
}

// Negative once the date lies in the past.
TimeSpan ExtMethods::TimeFromNow(DateTime date) {
    return TimeSpan(date.Ticks() - Clock::UtcNow().Ticks());
}

// Both ends belong to the range.
bool ExtMethods::InRange(DateTime date, DateTime startDate, DateTime endDate) {
    return startDate.Ticks() <= date.Ticks() && date.Ticks() <= endDate.Ticks();
}

float ExtMethods::DistanceXZ(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The result is not clamped: mapping 15 from 0..10 to 0..100 gives 150. inputMin and inputMax must
// differ, since their difference is the divisor.
float ExtMethods::Map(float value, float inputMin, float inputMax, float outputMin, float outputMax) {
    return (value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin;
}

// Scales the alpha the colour already has, so 0.5 on an alpha of 0.5 gives 0.25; the argument
// itself is unchanged.
Color ExtMethods::Fade(const Color& color, float value) {
    Color faded = color;
    faded.a *= value;
    return faded;
}

bool ExtMethods::KeyExist(const JSONNode& node, const std::string& key) {
    return node.IsObject() && node.HasKey(key) && !node[key].IsNull();
}

} // namespace Grimward
