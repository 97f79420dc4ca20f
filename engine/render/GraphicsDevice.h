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
    // Called by Window once its SDL GL context is current.
    static void InitWindow(int width, int height);
    static void InitNull(const std::string& reason);
    static void Shutdown();

    static DeviceKind kind() { return s_kind; }
    static bool hasGL() { return s_kind != DeviceKind::Null; }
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
    static void CreateHeadlessTargets();
    static void DestroyHeadlessTargets();

    static inline DeviceKind s_kind = DeviceKind::Null;
    static inline uint64_t s_generation = 1;
    static inline std::string s_renderer = "null";
    static inline int s_width = 0, s_height = 0;
    static inline unsigned s_fbo = 0, s_color = 0, s_depth = 0;
};

} // namespace engine
