#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <array>
#include <string>

namespace Grimward {

// Developer overlay: the smoothed frame time and the average of the last 37 frames in a strip along
// the top edge. While disabled it neither measures nor draws (the cheat screen switches it).
class FPSDisplay : public Behaviour {
public:
    static constexpr int kFrames = 37;

    Color color{0, 1, 1, 1};
    float deltaTime = 0.0f;

    // Feeds one frame's unscaled duration (Update does this each frame).
    void Measure(float frameSeconds);
    float GetAverage() const;
    std::string Text() const;
    // Height of the strip for a screen this many pixels high.
    static int LineHeight(int screenHeight) { return 2 * screenHeight / 100; }

    int index() const { return m_index; }
    const std::array<float, kFrames>& frameTimes() const { return m_frameTime; }

protected:
    void Update() override;

private:
    void SaveFrameTime(float frameSeconds);
    void Draw() const;

    std::array<float, kFrames> m_frameTime{};
    int m_index = 0;
};

// Developer overlay: the device's identifier (the key of its developer permissions) along the
// bottom edge, wherever a scene places it.
class ShowDeviceID : public Behaviour {
public:
    static std::string Text();
    static int LineHeight(int screenHeight) { return 4 * screenHeight / 100; }

protected:
    void Update() override;
};

} // namespace Grimward
