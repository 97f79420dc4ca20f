/*
 * Runs the desktop window through SDL and feeds its events to the engine. Open creates the window
 * and GL context, starts the graphics device, then registers PumpEvents as an input stage hook and
 * Present as the frame renderer's present hook. Each polled event passes through HandleEvent,
 * which converts keys, coordinates and finger ids before calling Input, and then hands the event
 * to the listener. The state is file-wide, so there is one window at a time, and Close undoes the
 * setup in an order that keeps the context alive until the device has shut down.
 */
#include "engine/render/Window.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include <epoxy/gl.h>
#include <map>

namespace engine {

namespace {
const SdlFunctions* g_sdl = nullptr; // set by the first Open
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
StageHookId g_pumpHook = 0;
std::function<void(const SDL_Event&)> g_listener;
std::map<SDL_FingerID, int> g_fingers; // SDL's finger ids to the engine's, lowest free first

// Returns the number a finger already has, or gives it the lowest one not in use. With 0 and 2
// held down, a new finger becomes 1.
int FingerDown(SDL_FingerID sdlId) {
    if (auto it = g_fingers.find(sdlId); it != g_fingers.end()) return it->second;
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [sdl, engineId] : g_fingers) taken = taken || engineId == id;
        if (!taken) break;
    }
    g_fingers[sdlId] = id;
    return id;
}

// Finger coordinates are fractions of the window, top-left origin; screen points start bottom-left.
Vector2 FingerPosition(const SDL_TouchFingerEvent& f) {
    // In an 800x600 window, a touch at (0.25, 0.25) becomes (200, 450).
    return Vector2(f.x * float(Screen::width), (1.0f - f.y) * float(Screen::height));
}
int g_windowHeight = 1; // in window (mouse) coordinates
float g_pixelScale = 1; // drawable pixels per window coordinate

// The ranges rely on both SDL and KeyCode numbering these keys consecutively, so the offset from
// the first key carries over: SDLK_c is 2 past SDLK_a and gives A + 2. Reordering those KeyCode
// entries would break the mapping. Keys with no match give None, which HandleEvent drops.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
    // Handled apart from the range above because SDL numbers keypad 0 after keypad 9.
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    default:
        return KeyCode::None;
    }
}

// Screen pixels have their origin at the bottom-left, window coordinates at the top-left.
Vector2 ToScreen(int x, int y) {
    // With a window 600 units high and a pixel scale of 2, mouse position (10, 100) becomes (20,
    // 1000).
    return Vector2(float(x) * g_pixelScale, float(g_windowHeight - y) * g_pixelScale);
}

// Refreshes the values ToScreen depends on, then gives the new size to the device and Screen. Both
// sizes are needed because on high-DPI displays the drawable has more pixels than the window has
// units.
void UpdateSize() {
    if (!g_window) return; // a size event fed without a window has nothing to measure
    int w = 1, h = 1, ww = 1, wh = 1;
    g_sdl->SDL_GL_GetDrawableSize(g_window, &w, &h);
    g_sdl->SDL_GetWindowSize(g_window, &ww, &wh);
    g_windowHeight = wh;
    // A 1600-pixel drawable in an 800-unit window gives a scale of 2. The test avoids dividing by
    // a zero width.
    g_pixelScale = ww > 0 ? float(w) / float(ww) : 1.0f;
    GraphicsDevice::ResizeBackbuffer(w, h);
    Screen::SetResolution(w, h);
}
} // namespace

bool Window::Open(const std::string& title, int width, int height) {
    // A second call keeps the existing window and ignores the new title and size.
    if (g_window) return true;
    GraphicsDevice::DriverScope driver; // the video drivers keep a few allocations for good
    g_sdl = SdlLibrary::Get();
    if (!g_sdl) {
        Debug::LogWarning("Window: cannot start video: " + SdlLibrary::LoadError());
        return false;
    }
    if (g_sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("Window: cannot start video: ") + g_sdl->SDL_GetError());
        return false;
    }
    // Drivers that show nothing are no window: the caller renders headless instead.
    const std::string videoDriver =
        g_sdl->SDL_GetCurrentVideoDriver() ? g_sdl->SDL_GetCurrentVideoDriver() : "";
    if (videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver.empty()) {
        Debug::LogWarning("Window: no display (video driver '" + videoDriver + "')");
        // Balances the successful SDL_InitSubSystem above, as SDL counts the initialisations of a
        // subsystem.
        g_sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    g_sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    g_sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    g_sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    g_sdl->SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    g_sdl->SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    g_sdl->SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    g_window =
        g_sdl->SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (g_window) g_context = g_sdl->SDL_GL_CreateContext(g_window);
    if (!g_window || !g_context) {
        // The SDL error is read before Close, whose own SDL calls could replace it.
        Debug::LogWarning(std::string("Window: cannot create an OpenGL 3.3 window: ") +
                          g_sdl->SDL_GetError());
        // Copes with a window that has no context as well as with no window at all; the pump hook
        // is not registered yet at this point.
        Close();
        return false;
    }
    // The GL calls from here on, starting with glGetString below, need a current context.
    g_sdl->SDL_GL_MakeCurrent(g_window, g_context);
    Debug::Log("Window: " + videoDriver + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    g_sdl->SDL_GL_SetSwapInterval(0); // the frame loop paces itself
    int w = width, h = height;
    g_sdl->SDL_GL_GetDrawableSize(g_window, &w, &h);
    GraphicsDevice::InitWindow(w, h);
    // Sets the window height and pixel scale before the first mouse event needs them.
    UpdateSize();
    float ddpi = 0;
    // Screen::dpi keeps its earlier value when SDL cannot report a density or reports zero.
    if (g_sdl->SDL_GetDisplayDPI(g_sdl->SDL_GetWindowDisplayIndex(g_window), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0)
        Screen::dpi = ddpi;
    // Without a touch screen the mouse is the player's finger.
    Input::simulateTouchWithMouse = g_sdl->SDL_GetNumTouchDevices() == 0;
    // Fingers left over from an earlier window would otherwise keep their numbers taken.
    g_fingers.clear();
    // Turns on the SDL_TEXTINPUT events that HandleEvent passes on as typed text.
    g_sdl->SDL_StartTextInput();
    // Hooks are registered last, so a failed Open leaves none behind.
    g_pumpHook = Application::AddStageHook(Stage::Input, &Window::PumpEvents, -100);
    FrameRenderer::SetPresentHook(&Window::Present);
    return true;
}

void Window::Close() {
    // Both hooks go first, so neither the input stage nor the renderer calls into a window that is
    // being torn down.
    if (g_pumpHook) Application::RemoveStageHook(g_pumpHook);
    g_pumpHook = 0;
    FrameRenderer::SetPresentHook(nullptr);
    if (!g_sdl) return; // never opened: nothing of SDL's to close
    if (g_context) {
        // Comes before the context is deleted, since releasing GL objects needs a live context.
        GraphicsDevice::Shutdown();
        g_sdl->SDL_GL_DeleteContext(g_context);
    }
    if (g_window) g_sdl->SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    g_sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() {
    return g_window != nullptr;
}

void Window::SetEventListener(std::function<void(const SDL_Event&)> listener) {
    g_listener = std::move(listener);
}

void Window::PumpEvents() {
    if (!g_sdl) return;
    SDL_Event e;
    while (g_sdl->SDL_PollEvent(&e)) HandleEvent(e);
}

// Needs no open window, so events can also be fed in directly. The breaks leave only the switch,
// so even events ignored here, such as mouse copies of touches, still reach the listener.
void Window::HandleEvent(const SDL_Event& e) {
    // There is no early return, so the listener sees the quit event too.
    if (e.type == SDL_QUIT) Application::Quit(0);
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectMousePosition(ToScreen(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The position goes in before the button, so the press or release is handled at the place
        // where it happened.
        Input::InjectMousePosition(ToScreen(e.button.x, e.button.y));
        // Left is 0, right is 1, and all other buttons count as 2.
        const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                           : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : 2;
        Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectScroll(Vector2(float(e.wheel.x), float(e.wheel.y)));
        break;
    case SDL_FINGERDOWN:
        // A touch screen: its fingers are the touches now, the mouse is only a mouse.
        Input::simulateTouchWithMouse = false;
        Input::TouchDown(FingerDown(e.tfinger.fingerId), FingerPosition(e.tfinger));
        break;
    case SDL_FINGERMOTION:
        // Movement of a finger whose landing was never seen has no number and is dropped.
        if (auto it = g_fingers.find(e.tfinger.fingerId); it != g_fingers.end())
            Input::TouchMove(it->second, FingerPosition(e.tfinger));
        break;
    case SDL_FINGERUP:
        if (auto it = g_fingers.find(e.tfinger.fingerId); it != g_fingers.end()) {
            Input::TouchUp(it->second, FingerPosition(e.tfinger));
            // Erased only after TouchUp has used the number, which is then free for the next
            // finger that lands.
            g_fingers.erase(it);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is skipped so that a held key counts as one press. Repeated characters still
        // arrive as text events.
        if (!e.key.repeat)
            if (const KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None)
                Input::InjectKey(k, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        Input::InjectText(e.text.text);
        break;
    default:
        break;
    }
    if (g_listener) g_listener(e);
}

// Without a window this does nothing, and the setting is not remembered: Open turns the swap
// interval off again.
void Window::SetVSync(bool on) {
    if (g_window) g_sdl->SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Present() {
    if (g_window) g_sdl->SDL_GL_SwapWindow(g_window);
}

} // namespace engine
