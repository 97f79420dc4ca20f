#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "game/missions/SEID.h"

#include <vector>

namespace Grimward {

// One calendar entry: an event tied to a day of the repeating cycle.
class SchedulerEntry {
public:
    SchedulerEntry(int schedulerDay, SEID eventID) : schedulerDay(schedulerDay), eventID(eventID) {}

    int schedulerDay;    // day in the cycle, from 1
    int relativeDay = 0; // days from today's UTC date to the start (negative: started already)
    DateTime startDate;  // UTC midnight of the start day
    SEID eventID;

    void SetupDate(int nowDayIndex, int totalSchedulerDays, DateTime utcDateNow);
};

// The event calendar; dates are fixed when it is made at start-up.
class Scheduler {
public:
    Scheduler();

    std::vector<SchedulerEntry> schedule;

    int CalculateSchedulerLengthDays() const;

    auto begin() const { return schedule.begin(); }
    auto end() const { return schedule.end(); }
};

} // namespace Grimward
