#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace Grimward {

class ZVTimer;

// Examines every registered timer once per real-time second, in registration order.
class TimerUpdater : public Behaviour {
public:
    static constexpr float kPassInterval = 1.0f;

    // Registered timers; owners keep them alive, a freed timer leaves the list.
    std::vector<ZVTimer*> timers;

    static inline Ref<TimerUpdater> timerUpdater;

    // Finds the updater on first use and starts its pass; logs and returns null when there is none.
    static TimerUpdater* instance();

    static void Register(ZVTimer* timer);
    static void Unregister(ZVTimer* timer);

    // One pass over the timers, each given the current UTC time read afresh.
    void UpdateTimers();

private:
    void SetUp();
    Routine UpdateRoutine();

    bool m_passRunning = false;
};

} // namespace Grimward
