// The hand-driven camera effects: orbit drags with rubber limits and a floor, the gyroscope sway
// (and its silence without a sensor), and the pan effect; stepped frame by frame at 30 fps.
#include "tests/support/TestEnv.h"

#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraGyro.h"
#include "game/combat/camera/CameraOrbit.h"
#include "game/combat/camera/CameraPan.h"
#include "game/combat/camera/GyroCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>

using namespace Grimward;
using namespace engine;

namespace {

// Stands for "no limit" on yaw, both when a test passes limits in and when it compares the limits
// the controller set.
constexpr float kInf = std::numeric_limits<float>::infinity();

class HandCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Touches live in static input state, so a finger left down by an earlier test would start
        // this one mid-drag. The same reset runs again on the way out.
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }

    // One frame: the events go in, the frame runs, then the effect sees this frame's touches.
    void Frame(CameraEffect& effect, Vector3& position, Quaternion& rotation) {
        // The effect is in no controller's list here, so nothing else applies it. The frame has to
        // run first, or Apply would work on the previous frame's touches.
        StepFrames(1);
        effect.Apply(position, rotation);
    }
    // A finger that lands at `from`, moves by `step` per frame for `frames` frames, and stays down.
    void Drag(CameraEffect& effect, Vector3& position, Quaternion& rotation, Vector2 from, Vector2 step,
              int frames, Vector3 start, Quaternion startRotation) {
        // The pose is put back to the start before each frame, so what comes out is the start pose
        // plus the effect's own accumulated state, not a pose moved again and again. The landing
        // takes a frame of its own, which makes frames + 1 calls of Apply.
        Input::TouchDown(0, from);
        position = start;
        rotation = startRotation;
        Frame(effect, position, rotation);
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the landing point rather than from the previous
            // one, so after the last frame the finger is exactly `step * frames` away.
            Input::TouchMove(0, from + step * float(i));
            position = start;
            rotation = startRotation;
            Frame(effect, position, rotation);
        }
    }
};

const Vector3 kStart{0, 2, -6};

} // namespace

TEST_F(HandCameraTest, HalfAScreenOfUnlimitedYawAtSensitivity200TurnsAHundredDegrees) {
    CameraOrbit orbit(Vector3::zero, Vector2(200, 100), false, false);
    // With no limits the rubber band has nothing to act on, so the angle follows the finger in
    // direct proportion.
    orbit.SetHorizontalLimits(-kInf, kInf);
    Vector3 position;
    Quaternion rotation;
    const float width = float(Screen::width);
    // Ten steps of a twentieth of the screen make half a screen, and 0.5 × 200 gives the 100
    // degrees checked below.
    Drag(orbit, position, rotation, Vector2(200, 300), Vector2(width / 2 / 10, 0), 10, kStart,
         Quaternion::identity);
    EXPECT_NEAR(orbit.angleY, 100.0f, 1e-3f);
    EXPECT_NEAR(orbit.angleX, 0.0f, 1e-5f);
    // The pivot is the origin, so the camera's place is its start offset turned by the yaw, and
    // its height stays at 2.
    const Vector3 expected = Quaternion::AngleAxis(100, Vector3::up) * kStart;
    EXPECT_LT(Vector3::Distance(position, expected), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::AngleAxis(100, Vector3::up)), 0.0f, 0.05f);

    // Lifted, the yaw coasts on and slows until it stops.
    Input::TouchUp(0, Vector2(200 + width / 2, 300));
    float last = orbit.angleY;
    Frame(orbit, position, rotation);
    Frame(orbit, position, rotation);
    EXPECT_GT(orbit.angleY, last) << "coasting after the lift";
    // This is 1200 frames, or 40 seconds at 30 fps. The exact comparison that follows fails if the
    // coast still changes the angle by any amount a float can hold.
    for (int i = 0; i < 30 * 40; ++i) Frame(orbit, position, rotation);
    last = orbit.angleY;
    Frame(orbit, position, rotation);
    EXPECT_EQ(orbit.angleY, last) << "the coast has stopped";
}

// A drag across a limit must slow down step by step, and the release must bring the pitch back to
// that limit from outside, without overshoot.
TEST_F(HandCameraTest, PitchPastItsLimitIsRubberBandedAndSpringsBackOnRelease) {
    struct Case {
        const char* what;
        float stepPixels; // per frame, upwards (flip off)
        float limit;      // the limit the drag crosses; 0: stays inside
    };
    const float height = float(Screen::height);
    // Sensitivity 100: a tenth of the screen height is 10 degrees of pitch, unlimited.
    const Case cases[] = {
        {"inside the limits the drag is exact", height * 0.03f, 0},
        {"past the top limit each step gives less", height / 10, CameraOrbit::kDefaultMaxPitch},
        {"past the bottom limit too", -height / 10, CameraOrbit::kDefaultMinPitch},
    };
    for (const Case& c : cases) {
        // The previous case ended with its own finger events. The reset and one empty frame keep
        // them out of the new orbit's first Apply.
        Input::Reset();
        StepFrames(1);
        CameraOrbit orbit(Vector3::zero, Vector2(200, 100), false, false);
        Vector3 position;
        Quaternion rotation;
        const Vector2 from(300, 500);
        Input::TouchDown(0, from);
        Frame(orbit, position, rotation);
        // The starting value is larger than any real step, so it cannot make a "smaller than the
        // last step" check fail by itself.
        float previousStep = 1e9f, previous = orbit.angleX;
        for (int i = 1; i <= 10; ++i) {
            Input::TouchMove(0, from + Vector2(0, c.stepPixels * float(i)));
            Frame(orbit, position, rotation);
            const float step = std::fabs(orbit.angleX - previous);
            if (c.limit == 0) {
                // Three hundredths of the height at sensitivity 100 is 3 degrees a frame, so ten
                // frames reach 30 degrees.
                EXPECT_NEAR(step, 3.0f, 1e-3f) << c.what;
            } else if (std::fabs(previous) > std::fabs(c.limit)) {
                // Steps are compared only once the previous frame was already past the limit. The
                // step that crosses it is partly free and partly damped, so it proves nothing.
                EXPECT_LT(step, previousStep) << c.what << " frame " << i;
                EXPECT_LT(step, 10.0f) << c.what;
            }
            previousStep = step;
            previous = orbit.angleX;
        }
        if (c.limit == 0) continue;
        EXPECT_GT(std::fabs(orbit.angleX), std::fabs(c.limit)) << c.what;
        // Without a limit, ten steps of 10 degrees would reach 100. The band has to hold back at
        // least 10 of them.
        EXPECT_LT(std::fabs(orbit.angleX), 100.0f - 10.0f) << c.what << ": well short of the unlimited drag";

        // The finger lifts where it last was, so the lift itself adds no movement.
        Input::TouchUp(0, from + Vector2(0, c.stepPixels * 10));
        // Two seconds of frames. The side of the limit is checked in each of them, because a
        // spring that swings through and returns would pass a check made only at the end.
        for (int i = 0; i < 60; ++i) {
            Frame(orbit, position, rotation);
            // Back to the limit without crossing it.
            if (c.limit > 0) {
                EXPECT_GE(orbit.angleX, c.limit - 1e-3f) << c.what << " frame " << i;
            }
            if (c.limit < 0) {
                EXPECT_LE(orbit.angleX, c.limit + 1e-3f) << c.what << " frame " << i;
            }
        }
        EXPECT_NEAR(orbit.angleX, c.limit, 0.05f) << c.what;
    }
}

// Turning (0, 1, -5) by p degrees gives a height of cos p + 5 sin p: about -0.33 at -15 degrees,
// 0.56 at -5 and 2.65 at 20. Only the first is under the floor at 0.1.
TEST_F(HandCameraTest, TheOrbitStopsAtTheFloorAndKeepsItsGroundPosition) {
    struct Case {
        float pitch;
        bool clamped;
    };
    for (const Case c : {Case{-15, true}, Case{-5, false}, Case{20, false}}) {
        CameraOrbit orbit(Vector3::zero, Vector2(200, 100), false, false);
        orbit.SetFloorHeight(0.1f);
        orbit.angleX = c.pitch;
        Vector3 position = Vector3(0, 1, -5);
        Quaternion rotation = Quaternion::identity;
        StepFrames(1);
        orbit.Apply(position, rotation);
        const Vector3 orbited = Quaternion::AngleAxis(c.pitch, Vector3::right) * Vector3(0, 1, -5);
        // x and z are compared in the clamped case too: the floor may raise the camera but not
        // slide it along the ground.
        EXPECT_NEAR(position.x, orbited.x, 1e-4f) << c.pitch;
        EXPECT_NEAR(position.z, orbited.z, 1e-4f) << c.pitch;
        if (c.clamped) {
            // Confirms that the unclamped orbit really is below the floor, as otherwise the clamp
            // check would show nothing.
            ASSERT_LT(orbited.y, 0.1f) << c.pitch;
            EXPECT_EQ(position.y, 0.1f) << c.pitch;
        } else {
            EXPECT_NEAR(position.y, orbited.y, 1e-4f) << c.pitch;
        }
    }
}

TEST_F(HandCameraTest, WithoutAGyroscopeThereIsNoSway) {
    // The test relies on the environment reporting no sensor. With one present, the reading below
    // would be a legitimate source of sway.
    ASSERT_FALSE(Input::supportsGyroscope());
    CameraGyro gyro;
    EXPECT_FALSE(gyro.m_gyroSupported);
    Input::gyro().rotationRate = Vector3(50, 80, 20); // a reading nobody should trust
    const Quaternion start = Quaternion::Euler(10, 20, 0);
    Vector3 position = kStart;
    Quaternion rotation = start;
    for (int i = 0; i < 30; ++i) {
        // Only the rotation is put back each frame. The position is carried through all 30, so
        // even a tiny drift per frame would add up and show.
        rotation = start;
        Frame(gyro, position, rotation);
    }
    EXPECT_EQ(position, kStart);
    EXPECT_LT(Quaternion::Angle(rotation, start), 1e-4f);

    // The stand-alone component: holders above the camera, and the camera left alone.
    GameObject* holder = GameObject::Create("Rig");
    GameObject* camGo = GameObject::Create("Cam", holder->transform());
    camGo->AddComponent<Camera>();
    // The local rotation is set before GyroCam is added, so the check at the end also covers the
    // moment the holders are put in between.
    camGo->transform()->SetLocalRotation(start);
    camGo->AddComponent<GyroCam>();
    StepFrames(30);
    ASSERT_TRUE(camGo->transform()->parent());
    // From the camera upwards the chain must read GyroCamParent, GyroCamGrandParent, Rig: the
    // holders go between the camera and its old parent, not above that parent.
    EXPECT_EQ(camGo->transform()->parent()->gameObject()->name, "GyroCamParent");
    EXPECT_EQ(camGo->transform()->parent()->parent()->gameObject()->name, "GyroCamGrandParent");
    EXPECT_EQ(camGo->transform()->parent()->parent()->parent(), holder->transform());
    EXPECT_LT(Quaternion::Angle(camGo->transform()->localRotation(), start), 1e-4f);
}

TEST_F(HandCameraTest, TheSwayStaysNearThreeDegreesAndDriftsBackToRest) {
    // Support has to be switched on before the effect is constructed, since m_gyroSupported is
    // checked right after construction.
    Input::SetGyroscopeSupported(true);
    CameraGyro gyro;
    ASSERT_TRUE(gyro.m_gyroSupported);
    EXPECT_TRUE(Input::gyro().enabled);
    struct Case {
        Vector3 rate;
        float maxSway;
    };
    // A gentle rate and a violent one share the same cap of 3 degrees, with 0.01 for rounding: a
    // stronger reading must not give a larger sway.
    for (const Case c : {Case{{2, 0, 0}, 3.01f}, Case{{400, -300, 250}, 3.01f}}) {
        // The sway is set back to rest by hand, so the second case does not begin with what the
        // first one left.
        gyro.m_gyroRotation = Quaternion::identity;
        gyro.m_rotationRatePre = c.rate;
        Input::gyro().rotationRate = c.rate;
        float peak = 0;
        for (int i = 0; i < 90; ++i) {
            Vector3 position;
            Quaternion rotation = Quaternion::identity;
            Frame(gyro, position, rotation);
            peak = std::max(peak, Quaternion::Angle(rotation, Quaternion::identity));
        }
        // The lower bound keeps an effect that does nothing from passing the cap check.
        EXPECT_GT(peak, 0.5f) << c.rate.x;
        EXPECT_LE(peak, c.maxSway) << c.rate.x;
    }
    Input::gyro().rotationRate = Vector3::zero;
    gyro.m_rotationRatePre = Vector3::zero;
    // Six seconds with a zero reading. No case resets the sway in between, so the return to rest
    // is the effect's own work.
    for (int i = 0; i < 30 * 6; ++i) {
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Frame(gyro, position, rotation);
    }
    EXPECT_LT(Quaternion::Angle(gyro.m_gyroRotation, Quaternion::identity), 0.05f) << "back at rest";
}

TEST_F(HandCameraTest, TheControllerBuildsOrbitAndGyroFromItsFlagsAndKeepsThemThroughShakes) {
    SceneManager::CreateScene("HandCameras");
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition(kStart);
    camGo->AddComponent<Camera>();
    auto* controller = camGo->AddComponent<CameraController>();
    // Set after the component is added, as the scene builders do.
    controller->orbitEnabled = true;
    controller->resetOnEnable = true;
    controller->GyroscopeEnabled = true;
    controller->limitHorizontalRotation = false;
    controller->verticalAngleRange = Vector2(-10, 30);
    // The shake is added before the first frame, yet the orbit and the gyro must still come ahead
    // of it in the list.
    controller->AddShake(0.1f, 5, 10);
    StepFrames(1);
    const auto& effects = controller->effects();
    ASSERT_EQ(effects.size(), 4u);
    EXPECT_EQ(effects[0].get(), controller->cameraLerp());
    auto* orbit = dynamic_cast<CameraOrbit*>(effects[1].get());
    ASSERT_TRUE(orbit) << "the orbit follows the lerp";
    EXPECT_TRUE(dynamic_cast<CameraGyro*>(effects[2].get())) << "then the gyro, ahead of the shake";
    // The vertical range ends up in the x filter, because pitch is a turn about the x axis.
    EXPECT_EQ(orbit->xCoordFilter.minValue, -10);
    EXPECT_EQ(orbit->xCoordFilter.maxValue, 30);
    EXPECT_EQ(orbit->yCoordFilter.maxValue, kInf) << "yaw unlimited";
    EXPECT_EQ(orbit->m_sensitivity.x, controller->horizontalSensitivity);
    EXPECT_EQ(orbit->flipY, -1) << "the vertical axis is flipped by default";

    controller->ClearShakes();
    EXPECT_EQ(controller->effects().size(), 3u) << "only the shake went";

    // The raw pointer is still used here, so clearing the shakes and switching the object off and
    // on must keep the same orbit alive.
    orbit->angleX = 12;
    orbit->angleY = 40;
    // With resetOnEnable set, becoming active again is what returns both angles to 0. No frame
    // runs before the check.
    camGo->SetActive(false);
    camGo->SetActive(true);
    EXPECT_EQ(orbit->angleX, 0);
    EXPECT_EQ(orbit->angleY, 0);
}

TEST_F(HandCameraTest, PanSlidesWithTheFingerAndKeepsItsOffsetAfterTheLift) {
    GameObject* ref = GameObject::Create("Reference");
    CameraPan pan(ref->transform(), 4.0f, false);
    const float width = float(Screen::width);
    Vector3 position;
    Quaternion rotation;
    Drag(pan, position, rotation, Vector2(300, 300), Vector2(width / 4 / 5, 0), 5, kStart,
         Quaternion::identity);
    // A quarter of the screen at sensitivity 4: one unit along the camera's right.
    EXPECT_NEAR(pan.m_positionOffset.x, 1.0f, 1e-3f);
    EXPECT_NEAR(pan.m_positionOffset.y, 0.0f, 1e-5f);
    // A finger moving right pushes the camera towards positive x, on top of the start position
    // that Drag restores each frame.
    EXPECT_NEAR(position.x, kStart.x + 1.0f, 1e-3f);
    Input::TouchUp(0, Vector2(300 + width / 4, 300));
    for (int i = 0; i < 30; ++i) {
        position = kStart;
        rotation = Quaternion::identity;
        Frame(pan, position, rotation);
    }
    EXPECT_NEAR(pan.m_positionOffset.x, 1.0f, 1e-3f) << "only depth coasts";
}
