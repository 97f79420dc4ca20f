/*
 * Puts every field of Time back to the value its in-class initializer gives, so the two lists of
 * start-up values must be changed together.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0f;
    timeAsDouble = 0.0;
    unscaledTime = 0.0f;
    unscaledTimeAsDouble = 0.0;
    realtimeSinceStartup = 0.0f;
    realtimeSinceStartupAsDouble = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    fixedTime = 0.0f;
    fixedTimeAsDouble = 0.0;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    inFixedTimeStep = false;
}

} // namespace engine
