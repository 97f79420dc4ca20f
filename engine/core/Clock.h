#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// The one source of wall-clock time. By default it reads the system clock; tests (and developer
// tools) fix it, advance it, and choose the local offset. Thread-safe.
class Clock {
public:
    static DateTime UtcNow();
    // Local wall-clock time (kind Local).
    static DateTime Now();
    // Local midnight today.
    static DateTime Today() { return Now().Date(); }

    // Freezes the clock at this instant (read as UTC whatever its kind).
    static void SetFixed(DateTime utc);
    // Moves the clock forward (or back); a system clock keeps running from the shifted time.
    static void Advance(TimeSpan span);
    // Back to the system clock with no shift.
    static void UseSystem();
    static bool IsFixed();

    // Offset of local time from UTC at the given UTC instant (the system time zone unless overridden).
    static TimeSpan LocalOffset(DateTime utc);
    static TimeSpan LocalOffset() { return LocalOffset(UtcNow()); }
    static void SetLocalOffset(TimeSpan offset);
    static void UseSystemLocalOffset();
};

} // namespace engine
