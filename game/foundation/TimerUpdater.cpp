#include "game/foundation/TimerUpdater.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ZVTimer.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Grimward {

TimerUpdater* TimerUpdater::instance() {
    if (TimerUpdater* updater = timerUpdater.get()) return updater;
    TimerUpdater* found = Object::FindObjectOfType<TimerUpdater>();
    if (!found) {
        Debug::LogError(EventManager::kMissingComponentError);
        return nullptr;
    }
    timerUpdater = found;
    found->SetUp();
    return found;
}

void TimerUpdater::SetUp() {
    timers.clear();
    StartCoroutine(UpdateRoutine());
}

void TimerUpdater::Register(ZVTimer* timer) {
    TimerUpdater* updater = instance();
    if (!updater) return;
    updater->timers.push_back(timer);
}

void TimerUpdater::Unregister(ZVTimer* timer) {
    TimerUpdater* updater = timerUpdater.get();
    if (!updater) return;
    auto& list = updater->timers;
    if (updater->m_passRunning) {
        // The pass walks by index: leave a hole, compacted when the pass ends.
        std::replace(list.begin(), list.end(), timer, static_cast<ZVTimer*>(nullptr));
    } else {
        std::erase(list, timer);
    }
}

void TimerUpdater::UpdateTimers() {
    m_passRunning = true;
    // Timers registered during the pass wait for the next one.
    const size_t count = timers.size();
    for (size_t i = 0; i < count && i < timers.size(); ++i) {
        ZVTimer* timer = timers[i];
        if (!timer) continue;
        // A faulting callback must not end the pass routine and with it every timer of the run; the
        // timer has already moved on to its next due time.
        try {
            timer->Update(Clock::UtcNow());
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Timer callback failed: ") + e.what());
        }
    }
    m_passRunning = false;
    std::erase(timers, nullptr);
}

Routine TimerUpdater::UpdateRoutine() {
    for (;;) {
        UpdateTimers();
        co_await Wait::Realtime(kPassInterval);
    }
}

} // namespace Grimward
