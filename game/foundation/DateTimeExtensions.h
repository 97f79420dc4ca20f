#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace Grimward {

// Rounding of points in time to whole periods counted from tick 0.
class DateTimeExtensions {
public:
    static DateTime RoundUp(DateTime date, TimeSpan period) { return Round(date, period, true); }
    static DateTime RoundDown(DateTime date, TimeSpan period) { return Round(date, period, false); }
    // The period must be positive.
    static DateTime Round(DateTime date, TimeSpan period, bool up);
};

} // namespace Grimward
