#pragma once
#include "game/Prelude.h"

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JSONNode.h"

#include <functional>

namespace Grimward {

// A wall-clock timer on UTC: knows its next due time, fires through the timer updater's pass.
// Owners keep it for the whole run; it unregisters itself when freed.
class ZVTimer {
public:
    using Callback = std::function<void()>;

    virtual ~ZVTimer();
    ZVTimer(const ZVTimer&) = delete;
    ZVTimer& operator=(const ZVTimer&) = delete;

    // Fires once when due, however many periods were missed, and moves to the next regular due time.
    virtual void Update(DateTime referenceDateTime);
    virtual void UpdateInvokeTime() = 0;

    // Negative once due.
    TimeSpan timeleft() const;
    DateTime invokeTime() const { return m_invokeTime; }

    JSONNode GetObjectJSON() const;
    void LoadObjectFromJSON(const JSONNode& node);

protected:
    explicit ZVTimer(Callback callback);

    DateTime m_invokeTime;
    Callback m_callback;
};

// Due at the UTC midnight durationDays after the one that began the day it was set.
class DailyTimer : public ZVTimer {
public:
    DailyTimer(int durationDays, Callback callback);
    void UpdateInvokeTime() override;

private:
    int m_durationDays;
};

// Due at the next multiple of everyNhour hours counted from tick 0.
class HourlyTimer : public ZVTimer {
public:
    HourlyTimer(int everyNhour, Callback callback);
    void UpdateInvokeTime() override;

private:
    int m_everyNhour = 6;
};

// Due at the next multiple of everyNminutes minutes counted from tick 0.
class MinutelyTimer : public ZVTimer {
public:
    MinutelyTimer(int everyNminutes, Callback callback);
    void UpdateInvokeTime() override;

private:
    int m_everyNminutes = 6;
};

// Due thirty days after the UTC midnight that began the day it was set.
class MonthlyTimer : public ZVTimer {
public:
    explicit MonthlyTimer(Callback callback);
    void UpdateInvokeTime() override;
};

// Calls back once per missed period, each with that period's due time, at most 36 per update.
class RepeatingTimer : public ZVTimer {
public:
    using DateCallback = std::function<void(DateTime)>;

    static constexpr int kMaxCallsPerUpdate = 36;

    RepeatingTimer(int durationDays, DateCallback callback);
    void Update(DateTime referenceDateTime) override;
    void UpdateInvokeTime() override;

private:
    int m_durationDays;
    DateCallback m_dateTimeCallback;
};

} // namespace Grimward
