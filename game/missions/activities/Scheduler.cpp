/*
 * Places each event of a repeating cycle on the date nearest to today, once, at construction; the
 * highest schedulerDay gives the cycle length, so the list must be filled before the dates are
 * set.
 */
#include "game/missions/activities/Scheduler.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Grimward {

void SchedulerEntry::SetupDate(int nowDayIndex, int totalSchedulerDays, DateTime utcDateNow) {
    const int L = totalSchedulerDays;
    if (L <= 0) return; // an empty cycle places nothing
    // Integer arithmetic truncating toward zero, as the cycle's phase relies on it.
    int r = schedulerDay - nowDayIndex % L;
    // Wraps to the nearer occurrence: with a 3-day cycle on day 100 of the year, day 3 gives 3 - 1
    // = 2, which is over 1 and becomes -1, yesterday.
    if (r > L / 2) r -= L;
    if (r < (-L) / 2) r += L;
    relativeDay = r;
    startDate = utcDateNow.AddDays(r);
}

Scheduler::Scheduler() {
    schedule = {
        SchedulerEntry(1, SEID::InTheDark),
        SchedulerEntry(2, SEID::AtDoomsGate),
        SchedulerEntry(3, SEID::SignOfEvil),
        SchedulerEntry(1, SEID::TheLastStand),
    };
    const int length = CalculateSchedulerLengthDays();
    const DateTime now = Clock::UtcNow();
    const int dayOfYear = now.DayOfYear();
    const DateTime today = now.Date();
    for (auto& entry : schedule) entry.SetupDate(dayOfYear, length, today);
}

int Scheduler::CalculateSchedulerLengthDays() const {
    int length = 0;
    for (const auto& entry : schedule) length = std::max(length, entry.schedulerDay);
    return length;
}

} // namespace Grimward
