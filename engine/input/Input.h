#pragma once
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

// Without a sensor (every desktop) it reads zero: no rotation, no rates, no gravity.
struct Gyroscope {
    bool enabled = false;
    Quaternion attitude = Quaternion::identity;
    Vector3 rotationRate;
    Vector3 rotationRateUnbiased;
    Vector3 gravity;
    Vector3 userAcceleration;
    float updateInterval = 1.0f / 60.0f;
};

// Input state of the current frame. Events are injected (by the window's event pump, or by tests)
// at any time and take effect at the next BeginFrame, which the frame loop calls once per frame
// after the pump has run. A press and release of the same finger, button or key that arrive
// before one BeginFrame are spread over two frames, so that no Began/Down is ever lost.
//
// Touches and the mouse mirror each other the way the game expects on each platform:
// simulateMouseWithTouches (on by default) makes the first touch drive mouse button 0 and the
// mouse position; simulateTouchWithMouse (the desktop window turns it on) makes mouse button 0
// act as finger 0.
class Input {
public:
    // --- queries ---
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static inline bool multiTouchEnabled = true;
    static inline bool simulateMouseWithTouches = true;
    static inline bool simulateTouchWithMouse = false;

    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // "Horizontal"/"Vertical" (arrows and WASD, -1..1), "Mouse X"/"Mouse Y" (pointer movement this
    // frame in pixels × 0.1), "Mouse ScrollWheel" (wheel steps this frame × 0.1); 0 for other names.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

    static Gyroscope& gyro();
    // False on the desktop: no sensor, and the gyroscope keeps reading zero.
    static bool supportsGyroscope();
    static Vector3 acceleration();
    static DeviceOrientation deviceOrientation();

    // --- injection ---
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void TouchDown(int fingerId, Vector2 position) {
        InjectTouch(fingerId, TouchPhase::Began, position);
    }
    static void TouchMove(int fingerId, Vector2 position) {
        InjectTouch(fingerId, TouchPhase::Moved, position);
    }
    static void TouchUp(int fingerId, Vector2 position) {
        InjectTouch(fingerId, TouchPhase::Ended, position);
    }
    static void TouchCancel(int fingerId) { InjectTouch(fingerId, TouchPhase::Canceled, Vector2()); }

    static void InjectMousePosition(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(Vector2 delta);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(std::string_view utf8);
    static void SetAcceleration(Vector3 value);
    static void SetDeviceOrientation(DeviceOrientation value);
    // A device with a gyroscope (tests; a sensor-feeding platform layer).
    static void SetGyroscopeSupported(bool value);

    // --- frame ---
    // Retires last frame's transient state (Down/Up flags, Ended touches, deltas) and applies the
    // events injected since. Touch deltaTime is Time::unscaledDeltaTime.
    static void BeginFrame();
    // Everything back to no input (a new application run, tests).
    static void Reset();
};

} // namespace engine
