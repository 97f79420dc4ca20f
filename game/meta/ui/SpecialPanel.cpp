/*
 * Switches an offer's panel on or off together with its setup and teardown, and formats the
 * countdown text.
 */
#include "game/meta/ui/SpecialPanel.h"
#include "game/foundation/ExtMethods.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Grimward {

void SpecialPanel::SetActive(bool state) {
    // Returning early keeps a repeated call from running Init or Dispose twice.
    if (gameObject()->activeInHierarchy() == state) return;
    gameObject()->SetActive(state);
    if (state)
        Init();
    else
        Dispose();
}

std::string SpecialPanel::CountdownText(TimeSpan left) {
    if (left.Days() >= 1) return ExtMethods::ToNiceString(left);
    // An expired time would give negative parts, so it is held at zero and reads 0:0:0.
    const TimeSpan shown(std::max<std::int64_t>(0, left.Ticks()));
    return std::to_string(shown.Hours()) + ":" + std::to_string(shown.Minutes()) + ":" +
           std::to_string(shown.Seconds());
}

} // namespace Grimward
