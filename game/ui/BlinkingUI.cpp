/*
 * Maps a sine of game time from -1..1 to 0..1, then onto the amplitude range.
 */
#include "game/ui/BlinkingUI.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Grimward {

void BlinkingUI::Update() {
    if (!cg) return;
    const float wave = std::sin(Time::time * frequency) * 0.5f + 0.5f;
    cg->alpha = amplitude.x + (amplitude.y - amplitude.x) * wave;
}

} // namespace Grimward
