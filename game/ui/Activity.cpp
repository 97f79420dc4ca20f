/*
 * Tracks the activity enabled last as current and routes switches through the global fader, if
 * any.
 */
#include "game/ui/Activity.h"
#include "game/ui/ActivitySwitcher.h"

namespace Grimward {

void Activity::Show(Activity* next) {
    if (ActivitySwitcher::ME) ActivitySwitcher::ME->SwitchActivities(current(), next);
}

void Activity::OnEnable() {
    s_current = this;
    InitActivity();
}

} // namespace Grimward
