#pragma once
#include <cstdint>

namespace engine {

// Frame time, written by the frame loop and read by everyone. Inside FixedUpdate, deltaTime reads as
// fixedDeltaTime. All clocks start at 0 when the application starts.
struct Time {
    static inline float deltaTime = 0.0f;         // game time of this frame: unscaled, capped, scaled
    static inline float unscaledDeltaTime = 0.0f; // real (or virtual) time of this frame
    static inline float time = 0.0f;              // game time since start, at the start of this frame
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float realtimeSinceStartup = 0.0f; // real (or virtual) time, advanced each frame
    static inline double realtimeSinceStartupAsDouble = 0.0;
    static inline float timeScale = 1.0f;       // negative values act as 0
    static inline float fixedDeltaTime = 0.02f; // game time between fixed steps
    static inline float fixedTime = 0.0f;       // game time of the current / last fixed step
    static inline double fixedTimeAsDouble = 0.0;
    static inline float maximumDeltaTime = 1.0f / 3.0f; // cap on one frame's game time
    static inline std::int64_t frameCount = 0;          // frames started so far
    static inline bool inFixedTimeStep = false;

    // Back to the start-up values (a new application run, tests).
    static void Reset();
};

} // namespace engine
