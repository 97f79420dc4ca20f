/*
 * Checks how injected touch, mouse, key and sensor input turns into the state that game code
 * polls. Touch, mouse, key, scroll and text events are held until Input::BeginFrame, which works
 * them into phases and down/up edges for that frame, so the tests inject, begin a frame and then
 * read. When a press and its release arrive in the same gap, the release is put off to the next
 * frame so that both can be seen. Input is static, so the fixture resets it around each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(); }
    // Looks a touch up by finger, since its index can change as others end. ADD_FAILURE lets the
    // caller go on, so a value must still be returned; the test fails in any case, even when
    // Canceled was expected.
    static TouchPhase PhaseOf(int fingerId) {
        for (const auto& t : Input::touches())
            if (t.fingerId == fingerId) return t.phase;
        ADD_FAILURE() << "no touch " << fingerId;
        return TouchPhase::Canceled;
    }
};

} // namespace

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    Input::TouchDown(3, {10, 20});
    EXPECT_EQ(Input::touchCount(), 0); // nothing before the frame begins
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));

    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

    // Several moves in one gap merge into one: the delta spans from the last frame's position,
    // (18,24) - (10,20) = (8,4), while rawPosition stays where the finger landed.
    Input::TouchMove(3, {15, 20});
    Input::TouchMove(3, {18, 24});
    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(10, 20));

    Input::TouchUp(3, {20, 24});
    Frame();
    // A lifted touch stays readable for one frame, at its release position, and is gone in the
    // next.
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 24));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0); // out of range reads as a default touch
}

// The release of finger 1 cannot share a frame with its press. Finger 2's press was queued after
// that release and waits with it, which keeps the events in the order they came.
TEST_F(InputTest, QuickTapIsSpreadOverTwoFrames) {
    Input::TouchDown(1, {5, 5});
    Input::TouchUp(1, {5, 5});
    Input::TouchDown(2, {50, 50}); // waits behind the deferred release
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(2), TouchPhase::Began);
}

TEST_F(InputTest, MultiTouchAndCancel) {
    Input::TouchDown(0, {1, 1});
    Input::TouchDown(1, {2, 2});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::TouchCancel(0);
    Input::TouchMove(7, {3, 3}); // unknown finger: ignored
    Input::TouchDown(1, {9, 9}); // already down: ignored
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    // The cancel carries no position, so the last known one is kept.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    // The second TouchDown had no effect at all; otherwise the phase would be Began or Moved.
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

// The first finger to land becomes the left button and the pointer. Finger 5 moves in the second
// frame without pulling the pointer along, which ends at finger 4's release point.
TEST_F(InputTest, TouchesDriveTheMouseByDefault) {
    Input::TouchDown(4, {100, 200});
    Input::TouchDown(5, {300, 300});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(100, 200));
    Input::TouchMove(5, {0, 0}); // not the primary finger
    Input::TouchUp(4, {110, 210});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(110, 210));

    Input::simulateMouseWithTouches = false;
    Input::TouchDown(6, {1, 1});
    Frame();
    // With the switch off, a newly landed finger no longer presses the button.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseActsAsFingerZeroWhenAsked) {
    Input::simulateTouchWithMouse = true;
    Input::InjectMousePosition({40, 50});
    Input::InjectMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 50));
    Input::InjectMousePosition({45, 50});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Input::InjectMouseButton(0, false);
    // The release and the new press may not share a frame, or the release would be lost: the next
    // frame shows Ended and the one after it Began.
    Input::InjectMouseButton(0, true); // press again in the same gap: next frame
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Right button never makes a touch.
    Input::InjectMouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    // The single touch is the left button's, which is still held.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, KeysScrollTextAndAxes) {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::D, true);
    Input::InjectScroll({0, 2});
    Input::InjectText("hé");
    Input::InjectMousePosition({10, 0});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // Scroll and mouse movement are scaled by 0.1 on their axes: 2 units of scroll read as 0.2,
    // and 10 pixels as 1.0. An unknown axis name reads as 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    EXPECT_EQ(Input::inputString(), "hé");

    Input::InjectKey(KeyCode::Escape, false);
    Input::InjectKey(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // D is still held, so it and the left arrow cancel out: 1 - 1 = 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Scroll and typed text last for one frame only, unlike held keys.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
    EXPECT_EQ(Input::inputString(), "");

    // Press and release before one frame: down now, up next frame.
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// Sensor values are plain state, not queued events, and read back without a frame being begun.
// Reset puts the gyroscope switch and the orientation back to their defaults.
TEST_F(InputTest, SensorsAreSettable) {
    EXPECT_FALSE(Input::gyro().enabled);
    Input::gyro().enabled = true;
    Input::gyro().attitude = Quaternion::Euler(0, 90, 0);
    Input::SetAcceleration({0.1f, -0.9f, 0});
    Input::SetDeviceOrientation(DeviceOrientation::Portrait);
    EXPECT_TRUE(Input::gyro().attitude == Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Input::acceleration(), Vector3(0.1f, -0.9f, 0));
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::Portrait);
    Input::Reset();
    EXPECT_FALSE(Input::gyro().enabled);
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeLeft);
}
