/*
 * Runs a timed reload as a coroutine and judges a second Reload() call by the progress that
 * coroutine last recorded. A perfect press swaps the coroutine for Closing(), and both finish
 * through Complete(), which clears the flags that let the next reload start.
 */
#include "game/devtools/CSRweaponReloader.h"

#include "engine/core/Time.h"

namespace Grimward {

void CSRweaponReloader::Reload() {
    if (!m_reloading) {
        m_reloading = true;
        m_routine = StartCoroutine(Reloading());
        return;
    }
    if (secondReload) return;
    secondReload = true;
    if (reloadProgress > kPerfectFrom && reloadProgress < kFastFrom) {
        StopCoroutine(m_routine);
        reloadEndTime = Time::time;
        onPerfectReload.Invoke();
        m_routine = StartCoroutine(Closing());
    } else if (reloadProgress >= kFastFrom && reloadProgress < kFastUntil) {
        // Moving the end time shortens the loop that is already running: with a reloadTime of 2, a
        // press at progress 0.6 leaves 0.3 of the remaining 0.8 seconds, and the bar jumps to
        // 0.85.
        reloadEndTime -= kFastSaving;
    } else {
        // The press is spent all the same; the bar says so.
        onReloadFailed.Invoke();
    }
}

void CSRweaponReloader::Cancel() {
    if (!m_reloading) return;
    StopCoroutine(m_routine);
    onReloadingCancel.Invoke();
    m_reloading = false;
    secondReload = false;
}

Routine CSRweaponReloader::Reloading() {
    reloadEndTime = Time::time + reloadTime;
    onReloadingStart.Invoke();
    while (Time::time < reloadEndTime) {
        reloadProgress = 1 - (reloadEndTime - Time::time) / reloadTime;
        onReloadProgressUpdate.Invoke(reloadProgress);
        co_await Wait::Frame();
    }
    Complete();
}

Routine CSRweaponReloader::Closing() {
    while (Time::time < reloadEndTime) co_await Wait::Frame();
    Complete();
}

void CSRweaponReloader::Complete() {
    onReloadingEnd.Invoke();
    m_reloading = false;
    secondReload = false;
}

} // namespace Grimward
