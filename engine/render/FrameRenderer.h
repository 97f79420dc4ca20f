#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The render stage of the frame: every enabled camera by depth, then the screen overlays (the
// interface, then the immediate-mode labels), then pending screenshots, then presentation.
class FrameRenderer {
public:
    // Registers the stage hook with the application (idempotent).
    static void Install();
    static void Uninstall();
    static void RenderFrame();

    // Drawn over the cameras' picture in ascending order (interface 0, labels 100).
    using OverlayHook = std::function<void()>;
    static int AddOverlay(OverlayHook hook, int order);
    static void RemoveOverlay(int id);
    // Called after everything is drawn (the window swaps buffers here).
    static void SetPresentHook(std::function<void()> hook);

    // Writes the next finished frame (or, with a frame number, the frame of that Time.frameCount) as PNG.
    static void RequestScreenshot(const std::string& path, int64_t atFrame = -1);
    // Captures the back buffer now; false on the null device or a write error.
    static bool CaptureScreenshot(const std::string& path);
    static int pendingScreenshots();

    // Headless runs (off screen or on the null device) may draw only the frames whose picture is used: a due
    // screenshot, a frame while a PictureNeed is held, or cameras drawing into textures the game reads.
    // Everything else in the frame (layout, animators, particles, routines) runs as ever. Off by default:
    // every frame draws.
    static void SetRenderOnDemand(bool onDemand);
    static bool renderOnDemand();
    // While one is held, every frame draws in full (a test reading pixels, a capture in progress).
    struct PictureNeed {
        PictureNeed();
        ~PictureNeed();
        PictureNeed(const PictureNeed&) = delete;
        PictureNeed& operator=(const PictureNeed&) = delete;
    };
    // Frames that drew the screen picture since start (tests, benchmarks).
    static int64_t renderedFrames();
    // Whether this frame's screen picture will be drawn: always in a window; off screen and on the null
    // device only when asked for while rendering on demand.
    static bool screenWanted();
    // Runs before the cameras on each frame whose screen picture is drawn (captures included), so
    // passes that only feed the picture, such as shadow maps, can skip the frames nobody looks at.
    static int AddBeforeDraw(OverlayHook hook, int order);
    static void RemoveBeforeDraw(int id);

    // Keeps a stage hook registered across application restarts (Shutdown drops every hook):
    // adds it when `id` is unset or no longer known to the application.
    static void EnsureStageHook(uint64_t& id, int stage, std::function<void()> hook, int order);
};

// Writes RGBA8 pixels (top row first) as PNG; false on failure.
bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace engine
