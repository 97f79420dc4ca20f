#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class DeviceKind { Null, Headless, Window };

// The one GL context of the process. Headless renders into an off-screen framebuffer through EGL
// surfaceless (Mesa llvmpipe); when no context can be made everything runs on the null device,
// which keeps all CPU-side state (meshes, materials, globals) but draws nothing.
class GraphicsDevice {
public:
    // `shaderCache`: keep the driver's compiled shaders on disk between runs, as a windowed run does
    // (the game); off, nothing is written (tests, benchmarks).
    static bool InitHeadless(int width, int height, bool shaderCache = false);
    // InitHeadless in two halves: the driver loads on a worker while the caller goes on (a start
    // builds its scenes meanwhile, which needs no GL); the first question about the device waits
    // for it and makes its context current here.
    static void BeginHeadless(int width, int height, bool shaderCache = false);
    // Called by Window once its SDL GL context is current.
    static void InitWindow(int width, int height);
    static void InitNull(const std::string& reason);
    static void Shutdown();

    static DeviceKind kind() {
        if (s_loading) FinishHeadless();
        return s_kind;
    }
    static bool hasGL() { return kind() != DeviceKind::Null; }
    static const std::string& rendererName() { return s_renderer; }
    // Changes with every context: GL names made under an older one are stale and must not be freed.
    static uint64_t generation() { return s_generation; }

    // Back buffer: the window's default framebuffer, or the headless off-screen one.
    static void ResizeBackbuffer(int width, int height);
    static int backbufferWidth() { return s_width; }
    static int backbufferHeight() { return s_height; }
    static unsigned backbufferFramebuffer() { return s_fbo; }

    // Ends a drawn frame. The window's swap does it on screen; off screen nothing else would, and the
    // driver keeps every frame's commands and buffer copies until the work is finished.
    static void EndFrame();

    // RGBA8 pixels of the back buffer, top row first. Empty on the null device.
    static std::vector<uint8_t> ReadBackbuffer(int& width, int& height);
    // Rows top..top+count-1 of the back buffer into `out` (top row first, width*4 bytes a row), so a
    // picture can be read a strip at a time. False on the null device or rows outside it.
    static bool ReadBackbufferRows(int top, int count, uint8_t* out);

    // Marks allocations the GL driver makes inside the scope as not leaks (sanitizer builds).
    struct DriverScope {
        DriverScope();
        ~DriverScope();
        DriverScope(const DriverScope&) = delete;
        DriverScope& operator=(const DriverScope&) = delete;
    };

    // Draw calls issued since the last ResetStats, for batching checks.
    static int drawCalls;
    static void ResetStats() { drawCalls = 0; }

private:
    static bool FinishHeadless();
    static bool CreateHeadlessContext();
    static bool MakeHeadlessCurrent();
    static void CreateHeadlessTargets();
    static void DestroyHeadlessTargets();

    static inline DeviceKind s_kind = DeviceKind::Null;
    static inline bool s_loading = false; // BeginHeadless's worker not yet joined (main thread only)
    static inline uint64_t s_generation = 1;
    static inline std::string s_renderer = "null";
    static inline int s_width = 0, s_height = 0;
    static inline unsigned s_fbo = 0, s_color = 0, s_depth = 0;
};

} // namespace engine
