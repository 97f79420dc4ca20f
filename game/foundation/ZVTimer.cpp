/*
 * Runs timers by polling: a timer registers itself when built, and the updater's pass calls
 * Update, which compares the due time with the clock. Subclasses supply the rule for the next due
 * time, and RepeatingTimer also replaces Update so that it can replay missed periods. The due time
 * is the only state written to JSON. Loading has to follow construction, because the constructors
 * compute a fresh due time.
 */
#include "game/foundation/ZVTimer.h"
#include "game/foundation/DateTimeExtensions.h"
#include "game/app/GameState.h"
#include "game/foundation/TimerUpdater.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace Grimward {

// The updater keeps this address, so the timer must stay where it was built. If no updater can be
// found at this point, the timer stays unregistered and no pass reaches it.
ZVTimer::ZVTimer(Callback callback) : m_callback(std::move(callback)) {
    TimerUpdater::Register(this);
}

ZVTimer::~ZVTimer() {
    TimerUpdater::Unregister(this);
}

void ZVTimer::Update(DateTime referenceDateTime) {
    if (m_invokeTime.Ticks() > referenceDateTime.Ticks()) return;
    // The next due time follows now, not the old due time: missed periods fire once.
    UpdateInvokeTime();
    // Saving comes after the due time has moved; the other way round, a reload could bring back
    // the old time and fire the same period again.
    GameState::SaveProfile();
    if (m_callback) m_callback();
}

TimeSpan ZVTimer::timeleft() const {
    return TimeSpan(m_invokeTime.Ticks() - Clock::UtcNow().Ticks());
}

JSONNode ZVTimer::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["timerEndTime"] = static_cast<double>(m_invokeTime.Ticks());
    return node;
}

// Replaces the due time set by the constructor. One that already lies in the past makes the timer
// fire on the next pass.
void ZVTimer::LoadObjectFromJSON(const JSONNode& node) {
    m_invokeTime = DateTime(node["timerEndTime"].AsLong());
}

DailyTimer::DailyTimer(int durationDays, Callback callback)
    : ZVTimer(std::move(callback)), m_durationDays(durationDays) {
    // Called here because a virtual call in the base constructor would not reach this override,
    // and m_durationDays would not be set yet.
    UpdateInvokeTime();
}

// Counts from the midnight that began today: with a duration of 1, a timer set at 15:00 is due
// nine hours later, not 24.
void DailyTimer::UpdateInvokeTime() {
    m_invokeTime = Clock::UtcNow().Date().AddDays(m_durationDays);
}

HourlyTimer::HourlyTimer(int everyNhour, Callback callback)
    : ZVTimer(std::move(callback)), m_everyNhour(everyNhour) {
    UpdateInvokeTime();
}

// With 6 hours, 14:20 leads to 18:00. A count that does not divide 24 gives due hours that shift
// from day to day.
void HourlyTimer::UpdateInvokeTime() {
    m_invokeTime = DateTimeExtensions::RoundUp(Clock::UtcNow(), TimeSpan::FromHours(m_everyNhour));
}

MinutelyTimer::MinutelyTimer(int everyNminutes, Callback callback)
    : ZVTimer(std::move(callback)), m_everyNminutes(everyNminutes) {
    UpdateInvokeTime();
}

void MinutelyTimer::UpdateInvokeTime() {
    m_invokeTime = DateTimeExtensions::RoundUp(Clock::UtcNow(), TimeSpan::FromMinutes(m_everyNminutes));
}

MonthlyTimer::MonthlyTimer(Callback callback) : ZVTimer(std::move(callback)) {
    UpdateInvokeTime();
}

// Ignores the length of the month: set on 31 January of a common year, it is due on 2 March.
void MonthlyTimer::UpdateInvokeTime() {
    m_invokeTime = Clock::UtcNow().Date().AddDays(30);
}

// The base callback stays empty because this class's Update calls the one that takes a date.
RepeatingTimer::RepeatingTimer(int durationDays, DateCallback callback)
    : ZVTimer(nullptr), m_durationDays(durationDays), m_dateTimeCallback(std::move(callback)) {
    UpdateInvokeTime();
}

void RepeatingTimer::UpdateInvokeTime() {
    m_invokeTime = Clock::UtcNow().Date().AddDays(m_durationDays);
}

// Reads the clock itself and steps on from the old due time, so no period is lost. With a duration
// of 1 and a due time 73 hours ago, it calls back four times and ends 23 hours ahead.
void RepeatingTimer::Update(DateTime) {
    const DateTime now = Clock::UtcNow();
    // Leaves before the loop when nothing is due; otherwise each idle pass would save the profile.
    if (m_invokeTime.Ticks() >= now.Ticks()) return;
    for (int calls = 0; calls < kMaxCallsPerUpdate; ++calls) {
        if (m_invokeTime.Ticks() >= now.Ticks()) {
            GameState::SaveProfile();
            return;
        }
        if (m_dateTimeCallback) m_dateTimeCallback(m_invokeTime);
        m_invokeTime = m_invokeTime.AddDays(m_durationDays);
    }
    // The rest of the catch-up happens on the next pass, a second later.
    Debug::Log("Repeating timer: loop counter exceed 35, exiting");
}

} // namespace Grimward
