#include "engine/render/GraphicsDevice.h"
#include "engine/core/Debug.h"
#include <cstdlib>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <thread>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

int GraphicsDevice::drawCalls = 0;

// The GL driver keeps a few allocations for the life of the process; they are not ours to free.
#if defined(__SANITIZE_ADDRESS__)
GraphicsDevice::DriverScope::DriverScope() {
    __lsan_disable();
}
GraphicsDevice::DriverScope::~DriverScope() {
    __lsan_enable();
}
#else
GraphicsDevice::DriverScope::DriverScope() {}
GraphicsDevice::DriverScope::~DriverScope() {}
#endif

#if defined(__SANITIZE_ADDRESS__)
// The driver is loaded at run time, so its thread-locals live in blocks the loader allocates on first
// use. The sanitizer's runtime records each such block by guessing its layout from the bytes before
// it: a block that starts 16 bytes into a page makes it read the allocator's own header as an address
// and a size, and the leak scan at exit then reads that made-up range and crashes. The leak scan
// reaches those blocks anyway (they are the loader's allocations), so the guess is not needed.
// An intercept_tls_get_addr in ASAN_OPTIONS still wins.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace {
EGLDisplay g_display = EGL_NO_DISPLAY;
EGLContext g_context = EGL_NO_CONTEXT;
std::thread g_loader;

bool HasExtension(const char* list, const char* name) {
    return list && epoxy_extension_in_string(list, name);
}
} // namespace

bool GraphicsDevice::InitHeadless(int width, int height, bool shaderCache) {
    BeginHeadless(width, height, shaderCache);
    return FinishHeadless();
}

void GraphicsDevice::BeginHeadless(int width, int height, bool shaderCache) {
    if (kind() != DeviceKind::Null) Shutdown();
    // Tests keep nothing on disk: Mesa's shader cache would write into the home folder from a thread
    // that outlives the test. The game keeps it: on the software rasteriser, compiling the shaders
    // of the first frame costs more than everything else the start does. An explicit setting wins.
    if (!shaderCache) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    s_width = width;
    s_height = height;
    s_loading = true;
    g_loader = std::thread([] { CreateHeadlessContext(); });
}

bool GraphicsDevice::FinishHeadless() {
    if (!s_loading) return s_kind != DeviceKind::Null;
    s_loading = false;
    g_loader.join();
    return MakeHeadlessCurrent();
}

// On the loader thread: everything but making the context current, which binds it to a thread.
bool GraphicsDevice::CreateHeadlessContext() {
    DriverScope driver;
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
        g_display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (g_display == EGL_NO_DISPLAY) g_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (g_display == EGL_NO_DISPLAY || !eglInitialize(g_display, &major, &minor)) {
        g_display = EGL_NO_DISPLAY;
        return false;
    }
    eglBindAPI(EGL_OPENGL_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    g_context = eglCreateContext(g_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    // The loader thread ends: EGL's state for it goes now, not at exit.
    eglReleaseThread();
    return g_context != EGL_NO_CONTEXT;
}

bool GraphicsDevice::MakeHeadlessCurrent() {
    DriverScope driver;
    if (g_display == EGL_NO_DISPLAY) {
        InitNull("no EGL display");
        return false;
    }
    // The rendering API is per thread.
    eglBindAPI(EGL_OPENGL_API);
    if (g_context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, g_context)) {
        if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
        g_context = EGL_NO_CONTEXT;
        eglTerminate(g_display);
        g_display = EGL_NO_DISPLAY;
        InitNull("no OpenGL 3.3 core context through EGL");
        return false;
    }
    s_kind = DeviceKind::Headless;
    ++s_generation;
    s_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    CreateHeadlessTargets();
    return true;
}

void GraphicsDevice::InitWindow(int width, int height) {
    s_kind = DeviceKind::Window;
    ++s_generation;
    s_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s_width = width;
    s_height = height;
    s_fbo = 0;
}

void GraphicsDevice::InitNull(const std::string& reason) {
    if (s_kind != DeviceKind::Null) Shutdown();
    s_kind = DeviceKind::Null;
    s_renderer = "null";
    Debug::LogWarning("Graphics: " + reason + "; rendering on the null device (nothing is drawn)");
}

void GraphicsDevice::Shutdown() {
    DriverScope driver;
    if (kind() == DeviceKind::Headless) {
        DestroyHeadlessTargets();
        eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(g_display, g_context);
        eglTerminate(g_display);
        g_context = EGL_NO_CONTEXT;
        g_display = EGL_NO_DISPLAY;
    }
    s_kind = DeviceKind::Null;
    s_renderer = "null";
    s_fbo = 0;
    ++s_generation;
}

void GraphicsDevice::CreateHeadlessTargets() {
    glGenFramebuffers(1, &s_fbo);
    glGenRenderbuffers(1, &s_color);
    glGenRenderbuffers(1, &s_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, s_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s_width, s_height);
    glBindRenderbuffer(GL_RENDERBUFFER, s_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, s_width, s_height);
    glBindFramebuffer(GL_FRAMEBUFFER, s_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s_depth);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GraphicsDevice::DestroyHeadlessTargets() {
    if (s_fbo) glDeleteFramebuffers(1, &s_fbo);
    if (s_color) glDeleteRenderbuffers(1, &s_color);
    if (s_depth) glDeleteRenderbuffers(1, &s_depth);
    s_fbo = s_color = s_depth = 0;
}

void GraphicsDevice::ResizeBackbuffer(int width, int height) {
    if (width <= 0 || height <= 0 || (width == s_width && height == s_height)) return;
    s_width = width;
    s_height = height;
    if (s_kind == DeviceKind::Headless) {
        DestroyHeadlessTargets();
        CreateHeadlessTargets();
    }
}

void GraphicsDevice::EndFrame() {
    if (s_kind != DeviceKind::Headless) return;
    DriverScope driver;
    glFinish();
}

std::vector<uint8_t> GraphicsDevice::ReadBackbuffer(int& width, int& height) {
    width = s_width;
    height = s_height;
    std::vector<uint8_t> pixels;
    if (!hasGL() || width <= 0 || height <= 0) {
        width = height = 0;
        return pixels;
    }
    pixels.resize(size_t(width) * height * 4);
    ReadBackbufferRows(0, height, pixels.data());
    return pixels;
}

bool GraphicsDevice::ReadBackbufferRows(int top, int count, uint8_t* out) {
    if (!hasGL() || s_width <= 0 || top < 0 || count <= 0 || top + count > s_height) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows run bottom-up; images run top-down.
    glReadPixels(0, s_height - top - count, s_width, count, GL_RGBA, GL_UNSIGNED_BYTE, out);
    const size_t row = size_t(s_width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < count / 2; ++y) {
        uint8_t* a = out + y * row;
        uint8_t* b = out + (count - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    for (size_t i = 3; i < row * count; i += 4) out[i] = 255;
    return true;
}

} // namespace engine
