/*
 * Checks the combat camera as a stack of effects: a lerp towards an anchor at the bottom, with
 * shakes added on top, next to the picture effects such as fades, blur and field of view. Most
 * tests go through the CameraExt helpers, step frames, and then read the camera's pose, the effect
 * count or the Post values. The fixture builds the camera inactive, so a test sets the
 * controller's fields first and activates the object afterwards. The later tests put the
 * CameraStates rig on top, which turns battle states into anchors for that same lerp. The last one
 * checks the occluder's sight-line test without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/AnimatorCameraShake.h"
#include "game/combat/camera/CSRCameraZoom.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/camera/CameraOccluder.h"
#include "game/combat/camera/CameraExt.h"
#include "game/combat/camera/CameraStates.h"
#include "game/render/Post.h"
#include "tests/support/TestEnv.h"

using namespace Grimward;
using namespace engine;

namespace {

float Distance(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}
float Angle(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

// A main camera at a known pose; the controller is added while the object is inactive so the test
// can set its fields before the stack is built on activation.
class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::CreateScene("CameraTest");
        camGo = GameObject::Create("Camera");
        // Off before any component is added, so the controller does not start with its default
        // fields.
        camGo->SetActive(false);
        camGo->tag = "MainCamera";
        camGo->transform()->SetPositionAndRotation(kStartPosition, Quaternion::identity);
        camera = camGo->AddComponent<Camera>();
        controller = camGo->AddComponent<CameraController>();
        // Without the gyro the stack holds just the lerp. The effect counts below rest on this: 1
        // means no shake is left.
        controller->GyroscopeEnabled = false;
        post = camGo->AddComponent<Post>();
    }
    void TearDown() override {
        // The time scale is static, and one test sets it to 0. Left like that, game time would
        // stand still in the tests that follow.
        Time::timeScale = 1;
        EngineTest::TearDown();
    }

    // The object has no parent, so the pose given here is its world pose and can be compared
    // directly with the camera's.
    Transform* Anchor(const char* name, Vector3 position, Quaternion rotation = Quaternion::identity) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(position, rotation);
        return go->transform();
    }
    Vector3 position() const { return camGo->transform()->position(); }
    Quaternion rotation() const { return camGo->transform()->rotation(); }

    static inline const Vector3 kStartPosition{0, 2, -5};
    GameObject* camGo = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
    Post* post = nullptr;
};

} // namespace

TEST_F(CameraTest, DefaultEnvelopeHasItsThreeKeysAndFlatEnds) {
    const AnimationCurve curve = CameraController::DefaultShakeDecayCurve();
    // An assert, because the key at index 2 is read below.
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    // Halfway through, the envelope is already down to a quarter, where a straight line would
    // still be at a half.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 0);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 0);
}

TEST_F(CameraTest, WithoutAnchorsTheCameraHoldsItsCreationPose) {
    camGo->SetActive(true);
    StepFrames(20);
    EXPECT_LT(Distance(position(), kStartPosition), 1e-4f);
    // A plain camera carries the lerp and nothing else, which is the baseline for the counts in
    // the other tests.
    ASSERT_EQ(controller->effects().size(), 1u);
    EXPECT_EQ(controller->effects()[0].get(), controller->cameraLerp());
}

TEST_F(CameraTest, FromTransformJumpsThenGlidesBackToTheBasePose) {
    // Set while the object is still inactive, since the jump to this pose happens on activation.
    controller->fromTransform = Anchor("From", Vector3(10, 2, -5));
    controller->lerpMode = CameraLerpMode::Linear;
    camGo->SetActive(true);
    StepFrames(1);
    // The glide is 10 units long. One frame at speed 4 covers 4/30 of it, about 1.33 units, which
    // leaves 8.67.
    EXPECT_GT(Distance(position(), kStartPosition), 8); // at the start of the glide
    StepSeconds(0.3);                                   // speed 4: a quarter second
    EXPECT_LT(Distance(position(), kStartPosition), 1e-3f);
}

TEST_F(CameraTest, LinearAndSmoothStepApproachesArriveAfterAQuarterSecondAndTrackTheAnchor) {
    for (CameraLerpMode mode : {CameraLerpMode::Linear, CameraLerpMode::SmoothStep}) {
        // The object is inactive at this point in both passes: from SetUp in the first, and from
        // the end of the loop body in the second.
        controller->lerpMode = mode;
        camGo->SetActive(true);
        Transform* anchor = Anchor("Anchor", Vector3(4, 3, 0));
        CameraExt::SetTarget(camera, anchor, 4, false);
        // Progress is speed times time: 6 frames give 4 × 0.2 = 0.8, and the next 2 bring it to
        // about 1.07, past the end of the approach.
        StepFrames(6); // 0.2 s: not there yet
        EXPECT_GT(Distance(position(), anchor->position()), 0.01f);
        StepFrames(2);
        EXPECT_LT(Distance(position(), anchor->position()), 1e-4f);
        anchor->SetPosition(Vector3(6, 3, 1));
        // A single frame is enough here. Once the approach is over, the camera sits on the anchor
        // instead of starting a new glide for each move.
        StepFrames(1);
        EXPECT_LT(Distance(position(), anchor->position()), 1e-4f) << "sits on the moving anchor";
        CameraExt::SetTarget(camera, Anchor("Back", kStartPosition), 4, true);
        camGo->SetActive(false);
    }
}

TEST_F(CameraTest, ImmediateTargetSnapsAndFollowsAtSpeedFour) {
    camGo->SetActive(true);
    Transform* anchor = Anchor("Fire", Vector3(1, 1, 1), Quaternion::Euler(0, 30, 0));
    // The 11 is deliberately different from the 4 expected next: an immediate target ignores the
    // speed it is given.
    CameraExt::SetTarget(camera, anchor, 11, true);
    EXPECT_FLOAT_EQ(controller->cameraLerp()->speed(), 4);
    StepFrames(1);
    EXPECT_LT(Distance(position(), anchor->position()), 1e-4f);
    EXPECT_LT(Angle(rotation(), anchor->rotation()), 0.01f);
}

TEST_F(CameraTest, ShakesRunOnTheUnscaledClockWhileTheLerpWaitsForGameTime) {
    camGo->SetActive(true);
    Transform* anchor = Anchor("Far", Vector3(20, 2, -5));
    CameraExt::SetTarget(camera, anchor, 4, false);
    Time::timeScale = 0;
    // Both overloads are used, one with a strength per axis and one with a single strength. Each
    // adds an effect of its own, so the count is the lerp plus two.
    CameraExt::Shake(camera, Vector2(5, 5), 8, 0.5f);
    CameraExt::Shake(camera, 2, 8, 0.5f);
    EXPECT_EQ(controller->effects().size(), 3u);
    // The anchor is 20 units away, so a lerp that ran on the unscaled clock would have moved
    // visibly in these 5 frames.
    StepFrames(5);
    EXPECT_LT(Distance(position(), kStartPosition), 1e-4f) << "the approach stands still at time scale 0";
    EXPECT_GT(Angle(rotation(), Quaternion::identity), 0.01f) << "the shakes turn the camera";
    // With the 5 frames before, about 0.77 s of real time have passed, more than the 0.5 s each
    // shake lasts.
    StepSeconds(0.6);
    EXPECT_EQ(controller->effects().size(), 1u) << "both shakes ended on the real clock";
    // An ended shake must leave no turn behind. The lerp is still frozen, so nothing else could be
    // correcting the pose.
    EXPECT_LT(Angle(rotation(), Quaternion::identity), 1e-3f);
}

TEST_F(CameraTest, ZeroDurationShakeIsAppliedOnceAndDropped) {
    camGo->SetActive(true);
    controller->AddShake(Vector2(3, 3), 5, 0);
    // One frame is all a shake of no length gets. After it the list must be back to the lerp
    // alone.
    StepFrames(1);
    EXPECT_EQ(controller->effects().size(), 1u);
}

TEST_F(CameraTest, EndlessShakeModesMoveOrTurn) {
    struct Case {
        CameraShakeMode mode;
        bool moves, turns;
    };
    const Case cases[] = {{CameraShakeMode::Position, true, false}, {CameraShakeMode::Rotation, false, true}};
    for (const auto& c : cases) {
        CameraInfiniteShake shake(Vector2(2, 2), 3, c.mode);
        // The effect is applied by hand with no frame stepped, so the clock is set to a fixed
        // value and the result is repeatable.
        Time::time = 0.37f;
        Vector3 p = kStartPosition;
        Quaternion r = Quaternion::identity;
        shake.Apply(p, r);
        // Comparing two booleans checks both directions: the position mode has to move the camera,
        // and the rotation mode must leave it in place.
        EXPECT_EQ(Distance(p, kStartPosition) > 1e-4f, c.moves) << int(c.mode);
        EXPECT_EQ(Angle(r, Quaternion::identity) > 1e-3f, c.turns) << int(c.mode);
        EXPECT_NEAR(p.z, kStartPosition.z, 1e-5f) << "sideways and up in the camera's own frame";
    }
}

TEST_F(CameraTest, EffectsRestoreWhenABattleEndsOrARoutineIsCutOff) {
    camGo->SetActive(true);
    CameraExt::FadeOut(camera, 1);
    StepFrames(10);
    EXPECT_LT(post->exposureMult(), 1);
    CameraExt::Blur(camera, true);
    CameraExt::BrightnessScale(camera, 0.3f);
    // The shake would last 10 seconds, so only the restore can explain its absence two frames
    // later.
    controller->AddShake(4, 4, 10);
    CameraExt::RestoreDefaults(camera);
    // Two more frames give the one-second fade, only a third done, the chance to darken the
    // picture again if the restore had not stopped it.
    StepFrames(2);
    EXPECT_FLOAT_EQ(post->exposureMult(), 1);
    EXPECT_FALSE(post->blur);
    EXPECT_FLOAT_EQ(post->ScreenFade, 1);
    EXPECT_EQ(controller->effects().size(), 1u);
    EXPECT_FALSE(post->active());

    CameraExt::Flash(camera, 5, 1);
    CameraExt::Blur(camera, true);
    // Three frames into a one-second flash the exposure should still be near 4.6, well above
    // normal.
    StepFrames(3);
    EXPECT_GT(post->exposureMult(), 1);
    camGo->SetActive(false); // the routine dies with the object; the picture must not stay flashed
    EXPECT_FLOAT_EQ(post->exposureMult(), 1);
    EXPECT_FALSE(post->blur);
}

TEST_F(CameraTest, FlashAndFadesEndExactly) {
    camGo->SetActive(true);
    CameraExt::Flash(camera, 5, 0.5f);
    // The first step is already taken, by the last frame's time (none yet here): at most one frame back.
    EXPECT_LE(post->exposureMult(), 5);
    // The flash falls from 5 to 1, so one frame of a 0.5 s flash takes away at most 4 × (1/30) /
    // 0.5, about 0.27.
    EXPECT_GE(post->exposureMult(), 5 - 4 * (1 / 30.0f) / 0.5f - 1e-4f);
    // Longer than the flash, so the value must have landed on exactly 1 instead of stopping one
    // frame short or running past it.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(post->exposureMult(), 1);
    CameraExt::FadeOut(camera, 0.5f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(post->exposureMult(), 0);
    CameraExt::FadeIn(camera, 0.5f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(post->exposureMult(), 1);
}

// The first four calls have no camera at all; the next two have one without a controller, Post or
// zoom. Getting through them without a crash is most of the test.
TEST_F(CameraTest, MissingComponentsMakeEveryCallANoOp) {
    CameraExt::Shake(nullptr, 1, 1, 1);
    CameraExt::Blur(nullptr, true);
    CameraExt::BrightnessScale(nullptr, 0.5f);
    CameraExt::SetTarget(nullptr, nullptr, 4, true);
    GameObject* bare = GameObject::Create("Bare");
    auto* plain = bare->AddComponent<Camera>();
    CameraExt::Flash(plain, 5, 1);
    CameraExt::SetFOV(plain, FovPreset::FIRE);
    EXPECT_FLOAT_EQ(plain->fieldOfView, 60);
}

TEST_F(CameraTest, ZoomAbandonsAChangeForTheNextOne) {
    auto* zoom = camGo->AddComponent<CSRCameraZoom>();
    camGo->SetActive(true);
    StepFrames(1);
    CameraExt::SetFOV(camera, FovPreset::FIRE);
    // Asked for in the same frame as FIRE. The view must end at RUN's 65 degrees, with no trace of
    // the first change.
    CameraExt::SetFOV(camera, FovPreset::RUN);
    StepSeconds(1);
    EXPECT_NEAR(camera->fieldOfView, 65, 0.02f);
    zoom->Restore();
    // Read without stepping a frame, so Restore has to set the default at once and not glide to
    // it.
    EXPECT_FLOAT_EQ(camera->fieldOfView, zoom->defaultFOV);
}

TEST_F(CameraTest, FovFromFocalLength) {
    auto* helper = camGo->AddComponent<CameraHelperFOV>();
    helper->SetFov(12);
    // A focal length of 12 gives 90 degrees for a picture 24 high: 2 × atan(24 / (2 × 12)) = 2 ×
    // atan(1).
    EXPECT_NEAR(camera->fieldOfView, 90, 1e-3f);
}

TEST_F(CameraTest, AnimatorShakeFiresOncePerStateEntry) {
    camGo->SetActive(true);
    GameObject* animated = GameObject::Create("Animated");
    auto* animator = animated->AddComponent<Animator>();
    AnimatorCameraShake shake;
    shake.startTime = 0.5f;
    // Long enough that the first shake still counts when the second one is added.
    shake.duration = 5;
    AnimatorStateInfo info;
    shake.OnStateEnter(*animator, info, 0);
    // Only 0.55 is the first value past the start time of 0.5. The values 1.3 and 1.6 belong to
    // the second loop, whose own halfway point must not fire again.
    const float times[] = {0.2f, 0.45f, 0.55f, 0.8f, 1.3f, 1.6f};
    for (float t : times) {
        info.normalizedTime = t;
        shake.OnStateUpdate(*animator, info, 0);
    }
    // The lerp plus one shake. No frame runs in the loop, so none could have expired unseen.
    EXPECT_EQ(controller->effects().size(), 2u) << "one shake, and not again on the loop";
    shake.OnStateEnter(*animator, info, 0);
    info.normalizedTime = 0.6f;
    shake.OnStateUpdate(*animator, info, 0);
    EXPECT_EQ(controller->effects().size(), 3u) << "a new entry re-arms it";
}

namespace {

// A rig with its fifteen anchors in a row, so each state's anchor is told apart by its x.
class CameraStatesTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        camGo->SetActive(true);
        GameObject* rigGo = GameObject::Create("Rig");
        rig = rigGo->AddComponent<CameraStates>();
        // The order of this table matters: the index of a field is the number of the CameraState
        // that selects it. It also becomes the anchor's x, so a swapped pair shows up as a wrong
        // coordinate.
        Ref<Transform> CameraStates::*const fields[] = {
            &CameraStates::normalCamera,    &CameraStates::slideCamera,      &CameraStates::coverCamera,
            &CameraStates::fireCamera,      &CameraStates::coverFireCamera,  &CameraStates::punchCamera,
            &CameraStates::gloryKillCamera, &CameraStates::deathCamera,      &CameraStates::winCamera,
            &CameraStates::sittingCamera,   &CameraStates::slideMeleeCamera, &CameraStates::idleCamera,
            &CameraStates::reviveCamera,    &CameraStates::runCamera,
        };
        for (int i = 0; i < 14; ++i) rig->*fields[i] = Anchor("State", Vector3(float(i), 0, 0));
        // At x = -1 the start anchor cannot be mistaken for one of the states 0 to 13.
        rig->startCamera = Anchor("Start", Vector3(-1, 0, 0));
        // Init comes last, when the anchors it may aim the camera at are in place.
        rig->Init();
    }
    CameraStates* rig = nullptr;
};

} // namespace

TEST_F(CameraStatesTest, EachStateChoosesItsAnchor) {
    // SetUp does not assign the rig's camera, so Init must have found it.
    EXPECT_EQ(rig->camera.get(), camera);
    for (int state = 0; state < 14; ++state) {
        rig->SetState(CameraState(state), 4, true);
        ASSERT_NE(rig->current(), nullptr);
        EXPECT_FLOAT_EQ(rig->current()->position().x, float(state)) << state;
    }
    rig->SetState(CameraState::Fire, 9, false);
    rig->SetState(CameraState(42), 7, false); // out of range: same anchor, new speed
    EXPECT_FLOAT_EQ(rig->current()->position().x, 3);
    EXPECT_FLOAT_EQ(controller->cameraLerp()->speed(), 7);
}

TEST_F(CameraStatesTest, JumpSnapsToTheAnchorAndFollowsAtFour) {
    rig->SetState(CameraState::Fire, 12, true);
    EXPECT_EQ(controller->cameraLerp()->target(), rig->fireCamera.get());
    EXPECT_FLOAT_EQ(controller->cameraLerp()->speed(), 4);
    StepFrames(1);
    EXPECT_LT(Distance(position(), rig->fireCamera->position()), 1e-4f);
}

TEST_F(CameraStatesTest, OverrideDropsStatesAndReturnsAtSpeedTwo) {
    rig->SetState(CameraState::Cover, 4, false);
    Transform* scripted = Anchor("Scripted", Vector3(0, 10, 0));
    rig->OverrideCamera(scripted, 3);
    EXPECT_EQ(controller->cameraLerp()->target(), scripted);
    // Sent while the override is on. It must be dropped rather than remembered, so the release
    // goes back to Cover and not to Run.
    rig->SetState(CameraState::Run, 4, false);
    EXPECT_EQ(rig->current(), rig->coverCamera.get()) << "states set while overridden are dropped";
    rig->DisableOverride();
    EXPECT_EQ(controller->cameraLerp()->target(), rig->coverCamera.get());
    // The return has its own speed of 2, neither the 3 of the override nor the 4 that Cover was
    // set with.
    EXPECT_FLOAT_EQ(controller->cameraLerp()->speed(), 2);
}

TEST_F(CameraStatesTest, SwitchCamerasReplacesTheNormalAnchor) {
    auto* sw = GameObject::Create("Switch")->AddComponent<SwitchCameras>();
    sw->cs = rig;
    sw->cam1 = Anchor("Cam1", Vector3(0, 5, 0));
    sw->cam2 = Anchor("Cam2", Vector3(0, 6, 0));
    // The rig is in Slide when the switch happens, so the checks show that Switch also moves the
    // rig to the new anchor at once.
    rig->SetState(CameraState::Slide, 4, false);
    sw->Switch(false);
    EXPECT_EQ(rig->current(), sw->cam2.get());
    EXPECT_EQ(controller->cameraLerp()->target(), sw->cam2.get());
}

TEST_F(CameraTest, RigAimsACameraThatIsNotShownYet) {
    // The battle sets combat up before its world is shown: the rig still gets the camera there.
    auto* rig = GameObject::Create("Rig")->AddComponent<CameraStates>();
    rig->startCamera = Anchor("Start", Vector3(0, 5.5f, 3));
    // Handed over directly, and the object is still inactive when Init runs. The target set then
    // must survive until activation.
    rig->camera = camera;
    rig->Init();
    EXPECT_EQ(rig->camera.get(), camera);
    camGo->SetActive(true);
    // On its first shown frame the camera is already at the start anchor, with no glide from its
    // creation pose.
    StepFrames(1);
    EXPECT_LT(Distance(position(), rig->startCamera->position()), 1e-4f);
    rig->startCamera->SetPosition(Vector3(0, 5.5f, 9));
    StepSeconds(2);
    EXPECT_LT(Distance(position(), rig->startCamera->position()), 0.01f) << "and follows the anchor";
}

// A door's lintel between the battle camera (behind and above) and the hero: it steps out of the
// picture exactly while it crosses one of the sight lines to the hero.
TEST(CameraOccluderSight, ALintelBlocksOnlyWhileItCrossesTheView) {
    using namespace Grimward;
    const engine::Bounds lintel(engine::Vector3(0, 3.05f, 0), engine::Vector3(3, 0.3f, 0.6f));
    struct Case {
        const char* what;
        engine::Vector3 eye, target;
        bool blocks;
    };
    // In the first case the line has come down to about 2.94 at z = -0.3, where it enters the
    // lintel. In the third it is still at about 5.14 at z = 0, far above. In the last the line
    // does reach the box, but a target inside it does not count as hidden.
    const Case cases[] = {
        {"hero beyond the door, camera before it, looking down", {0, 5, -4}, {0, 1.1f, 3}, true},
        {"hero and camera both before the door", {0, 5, -8}, {0, 1.1f, -3}, false},
        {"the line passes over the lintel", {0, 6, -4}, {0, 4.5f, 3}, false},
        {"the line passes beside the door frame", {4, 5, -4}, {4, 1.1f, 3}, false},
        {"the target inside the box", {0, 5, -4}, {0, 3.05f, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CameraOccluder::Blocks(lintel, c.eye, c.target), c.blocks) << c.what;
}
