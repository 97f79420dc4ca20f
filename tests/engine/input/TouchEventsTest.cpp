/*
 * Sends hand-made SDL events through Window::HandleEvent and checks the touches that Input then
 * reports. It covers the change from mouse to touch: the mouse plays finger 0 until a real finger
 * lands. It also covers how SDL's arbitrary finger ids are mapped to small reusable numbers.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

struct TouchEventsTest : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        // Finger positions arrive as fractions of the window, so the pixel values expected below
        // depend on this size.
        Screen::SetResolution(800, 600);
        // Set after Reset, which could otherwise undo it.
        Input::simulateTouchWithMouse = true; // a desktop until a finger lands
    }
    // x and y run from 0 to 1 with y pointing down, as SDL reports them.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Window::HandleEvent(e);
    }
    // which tells a real mouse from the one SDL derives from touches, SDL_TOUCH_MOUSEID.
    static void MouseButton(Uint32 type, Uint32 which) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = 10;
        Window::HandleEvent(e);
    }
};

TEST_F(TouchEventsTest, FingersBecomeTouchesAndTheMouseStopsBeingFingerZero) {
    // Without a touch screen the mouse is finger 0.
    MouseButton(SDL_MOUSEBUTTONDOWN, 0);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    MouseButton(SDL_MOUSEBUTTONUP, 0);
    Input::BeginFrame();
    // The first frame shows the release as Ended, the second drops the touch.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Two fingers land (SDL's ids are large), the first lifts, a third takes the free number.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID); // SDL's copy of the touch: dropped
    Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.25f);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // y is flipped to point up: (0.25*800, (1-0.5)*600) = (200,300), and the second finger gives
    // (600, 0.75*600) = (600,450).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(600, 450));
    EXPECT_FALSE(Input::simulateTouchWithMouse);

    Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Index 0 now holds finger number 1: a finger keeps its number when another one lifts.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 300));
    Finger(SDL_FINGERDOWN, 9003, 0.1f, 0.1f);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    bool zeroAgain = false;
    // Searches the whole list, since the place of the new touch in it is not part of what is
    // checked.
    for (const Touch& t : Input::touches()) zeroAgain = zeroAgain || t.fingerId == 0;
    EXPECT_TRUE(zeroAgain);
    Finger(SDL_FINGERUP, 9002, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 9003, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 4242, 0.1f, 0.1f); // never landed: ignored
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Game code may read the gyroscope without asking whether there is one, so each value has to be
// neutral from the start.
TEST_F(TouchEventsTest, GyroscopeReadsZeroWithoutASensor) {
    const Gyroscope& gyro = Input::gyro();
    EXPECT_FALSE(gyro.enabled);
    EXPECT_EQ(gyro.gravity, Vector3::zero);
    EXPECT_EQ(gyro.rotationRate, Vector3::zero);
    EXPECT_EQ(gyro.userAcceleration, Vector3::zero);
    EXPECT_TRUE(gyro.attitude == Quaternion::identity);
}

} // namespace
} // namespace engine
