/*
 * Changes the global time scale, either until Play is called or for a span of real time in a
 * coroutine. The calls share one value, so the latest write wins, and a timed change ends at 1
 * whatever the scale was before.
 */
#include "game/combat/battle/TimeManager.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Grimward {

void TimeManager::Awake() {
    ME = this;
}

void TimeManager::OnDestroy() {
    if (ME == this) ME = nullptr;
}

void TimeManager::Pause() {
    Time::timeScale = kPausedTimeScale;
}

void TimeManager::Play() {
    Time::timeScale = 1;
}

void TimeManager::Pause(float timeScale, float duration) {
    StartCoroutine(DoPause(timeScale, duration));
}

void TimeManager::BulletTime() {
    StartCoroutine(DoBulletTime());
}

Routine TimeManager::DoPause(float timeScale, float duration) {
    Time::timeScale = timeScale;
    co_await Wait::Realtime(duration);
    Time::timeScale = 1;
}

Routine TimeManager::DoBulletTime() {
    // Four steps down; never below a stop when started while the battle is already slowed.
    for (int step = 0; step < 4; ++step) {
        // Starting from 1, the steps give 0.83, 0.66, 0.49 and 0.32.
        Time::timeScale = std::max(0.0f, Time::timeScale - kBulletTimeStep);
        if (step < 3) co_await Wait::Frame();
    }
    co_await Wait::Realtime(0.4);
    Time::timeScale = 1;
}

} // namespace Grimward
