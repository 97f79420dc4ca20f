#include "engine/render/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include <SDL2/SDL.h>

namespace engine {

namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
StageHookId g_pumpHook = 0;
std::function<void(const SDL_Event&)> g_listener;
} // namespace

bool Window::Open(const std::string& title, int width, int height) {
    if (g_window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("Window: cannot start video: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (g_window) g_context = SDL_GL_CreateContext(g_window);
    if (!g_window || !g_context) {
        Debug::LogWarning(std::string("Window: cannot create an OpenGL 3.3 window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    SDL_GL_SetSwapInterval(0); // the frame loop paces itself
    int w = width, h = height;
    SDL_GL_GetDrawableSize(g_window, &w, &h);
    GraphicsDevice::InitWindow(w, h);
    g_pumpHook = Application::AddStageHook(Stage::Input, &Window::PumpEvents, -100);
    FrameRenderer::SetPresentHook(&Window::Present);
    return true;
}

void Window::Close() {
    if (g_pumpHook) Application::RemoveStageHook(g_pumpHook);
    g_pumpHook = 0;
    FrameRenderer::SetPresentHook(nullptr);
    if (g_context) {
        GraphicsDevice::Shutdown();
        SDL_GL_DeleteContext(g_context);
    }
    if (g_window) SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() {
    return g_window != nullptr;
}

void Window::SetEventListener(std::function<void(const SDL_Event&)> listener) {
    g_listener = std::move(listener);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit(0);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(g_window, &w, &h);
            GraphicsDevice::ResizeBackbuffer(w, h);
        }
        if (g_listener) g_listener(e);
    }
}

void Window::Present() {
    if (g_window) SDL_GL_SwapWindow(g_window);
}

} // namespace engine
