/*
 * Draws two text strips straight to the screen each frame: frame timing at the top and the device
 * identifier at the bottom. For timing, Update first feeds the unscaled frame time to Measure and
 * then draws, so the text includes the current frame.
 */
#include "game/devtools/FPSDisplay.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/GUI.h"

#include <cstdio>
#include <numeric>

namespace Grimward {

void FPSDisplay::Measure(float frameSeconds) {
    // Each frame closes a tenth of the gap: at 16 ms, a single 36 ms frame moves the value to 18
    // ms.
    deltaTime += (frameSeconds - deltaTime) * 0.1f;
    SaveFrameTime(frameSeconds);
}

void FPSDisplay::SaveFrameTime(float frameSeconds) {
    // The index advances before the write, so it points at the newest entry, and after slot 36 it
    // wraps to 0.
    m_index = (m_index + 1) % kFrames;
    m_frameTime[m_index] = frameSeconds;
}

float FPSDisplay::GetAverage() const {
    return std::accumulate(m_frameTime.begin(), m_frameTime.end(), 0.0f) / float(kFrames);
}

std::string FPSDisplay::Text() const {
    char buffer[96];
    // Before the first measurement the smoothed time is 0, and the guard avoids dividing by it.
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.1f ms average, %.0f fps)", deltaTime * 1000.0f,
                  GetAverage() * 1000.0f, fps);
    return buffer;
}

void FPSDisplay::Update() {
    Measure(Time::unscaledDeltaTime);
    Draw();
}

void FPSDisplay::Draw() const {
    const int h = LineHeight(Screen::height);
    GUIStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = h;
    style.textColor = color;
    // Along the top edge: the bottom belongs to the menu's labels and the music player's track
    // label, and every screen's top bar keeps a margin above it at its left.
    GUI::Label(Rect(0, 0, float(Screen::width), float(h)), Text(), style);
}

std::string ShowDeviceID::Text() {
    return "DEVICE ID: " + SystemInfo::deviceUniqueIdentifier();
}

void ShowDeviceID::Update() {
    // On a screen 1080 pixels high this gives 43, so the strip starts at 1037.
    const int h = LineHeight(Screen::height);
    GUIStyle style;
    style.alignment = TextAnchor::UpperCenter;
    style.fontSize = h;
    style.textColor = Color(0, 1, 1, 1);
    GUI::Label(Rect(0, float(Screen::height - h), float(Screen::width), float(h)), Text(), style);
}

} // namespace Grimward
