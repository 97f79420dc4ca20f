#pragma once
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

// The desktop window: an SDL2 window with an OpenGL 3.3 core context, pumped once per frame at
// the input stage. Closing it quits the application; resizing resizes the back buffer.
class Window {
public:
    // False (and one log line) when no window or context can be made.
    static bool Open(const std::string& title, int width, int height);
    static void Close();
    static bool isOpen();
    static void PumpEvents();
    // Feeds one SDL event to the engine's input (PumpEvents calls it for each). Touch-screen fingers
    // become touches numbered from 0 in the order they land; once one lands the mouse stops being
    // finger 0, and SDL's mouse copies of touches are dropped (touches drive the mouse themselves).
    static void HandleEvent(const SDL_Event& event);
    static void Present();
    // Vertical sync on the window's context (off by default: the frame loop paces itself).
    static void SetVSync(bool on);
    // Receives every SDL event after the window's own handling (the input bridge).
    static void SetEventListener(std::function<void(const SDL_Event&)> listener);
};

} // namespace engine
