/*
 * Snaps a time to a multiple of the period using its tick remainder.
 */
#include "game/foundation/DateTimeExtensions.h"

#include <stdexcept>

namespace Grimward {

DateTime DateTimeExtensions::Round(DateTime date, TimeSpan period, bool up) {
    const int64_t p = period.Ticks();
    if (p <= 0) throw std::invalid_argument("DateTimeExtensions::Round needs a positive period");
    const int64_t r = date.Ticks() % p;
    if (r == 0) return date;
    // With period 10, tick 23 goes up to 30 or down to 20.
    return up ? DateTime(date.Ticks() + (p - r)) : DateTime(date.Ticks() - r);
}

} // namespace Grimward
