/*
 * Searches the back stack from the newest entry down and flags those above the first match, so a
 * screen listed twice is found at its latest opening.
 */
#include "game/ui/ScreenHistory.h"

#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenSettings.h"

#include <algorithm>

namespace Grimward {

bool PassOverScreensAbove(const ScreenBase* screen) {
    const auto& stack = ScreenBase::stack();
    auto found = std::find_if(stack.rbegin(), stack.rend(),
                              [screen](const auto& e) { return e && e->targetScreen.get() == screen; });
    if (found == stack.rend()) return false;
    for (auto it = stack.rbegin(); it != found; ++it)
        if (*it) (*it)->doNotRestoreOnBack = true;
    return true;
}

} // namespace Grimward
