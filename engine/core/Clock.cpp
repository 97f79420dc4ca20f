/*
 * Supplies wall-clock time from the system clock plus a shift, or from a frozen tick count while
 * g_fixed is set. Now gets its local time through DateTime::ToLocalTime, which asks LocalOffset
 * here. The offset override is separate state, so a fixed clock can still follow the system time
 * zone.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {

namespace {

std::atomic<bool> g_fixed{false};
std::atomic<std::int64_t> g_fixedTicks{0};
std::atomic<std::int64_t> g_shiftTicks{0};
std::atomic<bool> g_offsetOverridden{false};
std::atomic<std::int64_t> g_offsetTicks{0};

std::int64_t SystemUtcTicks() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One tick is 100 ns, so one second since the epoch adds 10,000,000 ticks.
    return DateTime::UnixEpochTicks + since / 100;
}

} // namespace

DateTime Clock::UtcNow() {
    if (g_fixed.load()) return DateTime(g_fixedTicks.load(), DateTimeKind::Utc);
    return DateTime(SystemUtcTicks() + g_shiftTicks.load(), DateTimeKind::Utc);
}

DateTime Clock::Now() {
    return UtcNow().ToLocalTime();
}

void Clock::SetFixed(DateTime utc) {
    // The ticks are stored before the flag, so a reader that sees the clock fixed also finds its
    // instant.
    g_fixedTicks.store(utc.Ticks());
    g_fixed.store(true);
}

void Clock::Advance(TimeSpan span) {
    if (g_fixed.load())
        g_fixedTicks.store(DateTime(g_fixedTicks.load()).Add(span).Ticks());
    else
        g_shiftTicks.fetch_add(span.Ticks());
}

void Clock::UseSystem() {
    // An overridden local offset survives this.
    g_fixed.store(false);
    g_shiftTicks.store(0);
}

bool Clock::IsFixed() {
    return g_fixed.load();
}

TimeSpan Clock::LocalOffset(DateTime utc) {
    if (g_offsetOverridden.load()) return TimeSpan(g_offsetTicks.load());
    const std::int64_t seconds = utc.ToUnixTimeSeconds();
    const std::time_t t = std::time_t(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan::Zero;
    return TimeSpan(std::int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void Clock::SetLocalOffset(TimeSpan offset) {
    g_offsetTicks.store(offset.Ticks());
    g_offsetOverridden.store(true);
}

void Clock::UseSystemLocalOffset() {
    g_offsetOverridden.store(false);
}

} // namespace engine
