#pragma once
// SDL2 is opened the first time a window or an audio device is, not at exec: on Linux it pulls in
// some 45 libraries (X11, wayland, pulse, codecs ...) that a headless start must not pay for.
// Where no system SDL can be opened at run time the same table holds the linked functions.
#include <SDL2/SDL.h>

#include <string>

namespace engine {

// Every SDL function the engine calls, typed by SDL's own declarations: one line adds one.
#define GRIMWARD_SDL_FUNCTIONS(X)                                                                            \
    X(SDL_GetError)                                                                                          \
    X(SDL_InitSubSystem)                                                                                     \
    X(SDL_QuitSubSystem)                                                                                     \
    X(SDL_GetCurrentVideoDriver)                                                                             \
    X(SDL_GL_SetAttribute)                                                                                   \
    X(SDL_CreateWindow)                                                                                      \
    X(SDL_DestroyWindow)                                                                                     \
    X(SDL_GL_CreateContext)                                                                                  \
    X(SDL_GL_DeleteContext)                                                                                  \
    X(SDL_GL_MakeCurrent)                                                                                    \
    X(SDL_GL_SetSwapInterval)                                                                                \
    X(SDL_GL_SwapWindow)                                                                                     \
    X(SDL_GL_GetDrawableSize)                                                                                \
    X(SDL_GetWindowSize)                                                                                     \
    X(SDL_GetWindowDisplayIndex)                                                                             \
    X(SDL_GetDisplayDPI)                                                                                     \
    X(SDL_GetNumTouchDevices)                                                                                \
    X(SDL_StartTextInput)                                                                                    \
    X(SDL_PollEvent)                                                                                         \
    X(SDL_OpenAudioDevice)                                                                                   \
    X(SDL_PauseAudioDevice)                                                                                  \
    X(SDL_CloseAudioDevice)                                                                                  \
    X(SDL_TLSCleanup)

struct SdlFunctions {
#define GRIMWARD_SDL_FIELD(name) decltype(&::name) name = nullptr;
    GRIMWARD_SDL_FUNCTIONS(GRIMWARD_SDL_FIELD)
#undef GRIMWARD_SDL_FIELD
};

class SdlLibrary {
public:
    static constexpr const char* kName = "libSDL2-2.0.so.0";

    // The functions, opened on the first call; null when the library or one of its functions is
    // missing, and every later call gives the same answer without trying again.
    static const SdlFunctions* Get();
    // Why Get() returned null, naming the library or the function; empty while it has not failed.
    static std::string LoadError();

#if GRIMWARD_SDL_RUNTIME
    // Opens `library` and resolves every function into `out`: all of them or none. On failure `out`
    // is left untouched, the library is closed again and `error` names what is missing.
    static bool Load(const char* library, SdlFunctions& out, std::string& error);
#endif
};

} // namespace engine
