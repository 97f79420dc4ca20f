/*
 * Copies its own scale into the global one, on each update only while the override flag is set.
 */
#include "game/foundation/TimeMachine.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Grimward {

void TimeMachine::Update() {
    if (OverrideEverything) Time::timeScale = timeScale;
}

void TimeMachine::OnValidate() {
    // 1.04 becomes 1, while 1.06 stays; the result is applied whatever the flag says.
    if (std::fabs(timeScale - 1.0f) < 0.05f) timeScale = 1.0f;
    Time::timeScale = timeScale;
}

} // namespace Grimward
