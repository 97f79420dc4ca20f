#pragma once
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The display the game draws to: set by the window (or left at the headless defaults).
struct Screen {
    static constexpr int kHeadlessWidth = 1920;
    static constexpr int kHeadlessHeight = 1080;
    static constexpr float kHeadlessDpi = 160.0f;

    static inline int width = kHeadlessWidth;
    static inline int height = kHeadlessHeight;
    static inline float dpi = kHeadlessDpi;
    static inline bool fullScreen = false;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Seconds of inactivity before the display may sleep; -1 never.
    static inline int sleepTimeout = -1;

    static Rect safeArea() { return Rect(0.0f, 0.0f, float(width), float(height)); }
    static void SetResolution(int w, int h, bool full = false) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
        fullScreen = full;
    }
    static void ResetToHeadless() {
        SetResolution(kHeadlessWidth, kHeadlessHeight, false);
        dpi = kHeadlessDpi;
        orientation = ScreenOrientation::LandscapeLeft;
    }
};

} // namespace engine
