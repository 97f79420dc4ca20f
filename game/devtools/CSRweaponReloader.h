#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Grimward {

// A timed reload with an active-reload window: one extra press per reload, judged by how far the
// reload has come. Early in the window it finishes at once, later it saves half a second.
class CSRweaponReloader : public Behaviour {
public:
    static constexpr float kPerfectFrom = 0.4f, kFastFrom = 0.5f, kFastUntil = 0.65f;
    static constexpr float kFastSaving = 0.5f; // seconds a fast reload takes off

    float reloadTime = 2;
    bool secondReload = false;
    float reloadProgress = 0; // 0..1, as of the last frame
    float reloadEndTime = 0;

    Event<> onReloadingStart;
    Event<float> onReloadProgressUpdate;
    Event<> onPerfectReload;
    Event<> onReloadFailed;
    Event<> onReloadingEnd;
    Event<> onReloadingCancel;

    bool reloading() const { return m_reloading; }

    void Reload();
    void Cancel();

private:
    Routine Reloading();
    Routine Closing();
    void Complete();

    bool m_reloading = false;
    Coroutine m_routine;
};

} // namespace Grimward
