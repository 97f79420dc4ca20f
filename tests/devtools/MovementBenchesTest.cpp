// The movement benches: the two-zone character's speeds, slide, push-back and contacts, the speed
// ramp, the curve slide and the looping mover.
#include "game/devtools/MovementBenches.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/content/CombatContent.h"
#include "game/content/PrototypeArt.h"
#include "game/devtools/Excalibur.h"

#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Grimward;

namespace {
class Dummy : public Enemy {
public:
    bool BasicAttack() override { return false; }
    void CancelAttack() override {}
    ActionMap GetActions() override { return {}; }
};
} // namespace

class MovementBenchesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::UnloadAll();
        SceneManager::CreateScene("Movement");
    }
    void TearDown() override {
        // Touches are kept in shared state. A finger still down at the end of a test would be held
        // in the next one.
        Input::Reset();
        EngineTest::TearDown();
    }
    Excalibur* MakeExcalibur() {
        Excalibur* ex = GameObject::Create("Excalibur")->AddComponent<Excalibur>();
        // One frame lets the new component start before a test sets its state or touches the
        // screen.
        StepFrames(1);
        return ex;
    }
    static float Z(const Behaviour* b) { return b->transform()->position().z; }
    // A quarter and three quarters of the width lie well inside their halves, whatever the screen
    // size.
    static Vector2 Left() { return Vector2(Screen::width * 0.25f, 300); }
    static Vector2 Right() { return Vector2(Screen::width * 0.75f, 300); }
    // Hands the contact straight to the handler, so the tests need no overlapping bodies and
    // decide the order of contacts themselves.
    static void Contact(Excalibur* ex, Collider* c) { static_cast<Behaviour*>(ex)->OnTriggerEnter(c); }
};

TEST_F(MovementBenchesTest, ExcaliburRunsWalksAndShootsByTheHalvesHeld) {
    EXPECT_TRUE(Excalibur::InLeftHalf(Screen::width / 2 - 1.0f));
    // The middle column belongs to neither half, so a finger exactly there holds nothing.
    EXPECT_FALSE(Excalibur::InLeftHalf(Screen::width / 2));
    EXPECT_FALSE(Excalibur::InRightHalf(Screen::width / 2));

    Excalibur* ex = MakeExcalibur();
    struct Case {
        bool left, right;
        float speed;
    };
    // The rows run in order on one character. The second run row shows that lifting the right
    // finger brings the full speed back after the walk.
    const Case cases[] = {
        {false, false, 0}, {true, false, 6}, {true, true, 1}, {true, false, 6}, {false, true, 0}};
    bool leftDown = false, rightDown = false;
    for (const auto& c : cases) {
        // Events are sent only when a finger changes, so a finger held over two rows stays one
        // long touch.
        if (c.left != leftDown) c.left ? Input::TouchDown(0, Left()) : Input::TouchUp(0, Left());
        if (c.right != rightDown) c.right ? Input::TouchDown(1, Right()) : Input::TouchUp(1, Right());
        leftDown = c.left, rightDown = c.right;
        // Two frames let the new hold take effect before the start position is read.
        StepFrames(2);
        const float before = Z(ex);
        StepFrames(30);
        EXPECT_EQ(ex->state(), Excalibur::Normal);
        EXPECT_EQ(ex->leftSideHold, c.left);
        EXPECT_EQ(ex->rightSideHold, c.right);
        // Thirty frames are one second, so the distance covered equals the speed.
        EXPECT_NEAR(Z(ex) - before, c.speed, 0.05f) << c.left << c.right;
    }
}

TEST_F(MovementBenchesTest, ALeftDragSlidesAndAPushGoesBack) {
    struct Case {
        const char* name;
        int state;
        float seconds, distance; // until back to normal, and how far (negative: backwards)
    };
    const Case cases[] = {{"slide", Excalibur::Slide, 1.33f, 13.3f},
                          {"pushed", Excalibur::Pushed, 0.875f, -15.3f}};
    for (const auto& c : cases) {
        Excalibur* ex = MakeExcalibur();
        const float start = Z(ex);
        if (c.state == Excalibur::Slide) {
            Input::TouchDown(0, Left());
            StepFrames(1);
            // The sideways move of a held left finger is what starts the slide. The push has no
            // gesture and is set directly.
            Input::TouchMove(0, Left() + Vector2(40, 0));
            Input::TouchUp(1, Right()); // the right half is ignored for the start of a slide
        } else {
            ex->SetState(c.state);
        }
        StepFrames(1);
        // Lifted once the slide has begun, so no hold is left over for the next case.
        if (c.state == Excalibur::Slide) Input::TouchUp(0, Left());
        EXPECT_EQ(ex->state(), c.state) << c.name;
        int frames = 0;
        // The cap of 200 frames makes a state that does not end fail the check below instead of
        // hanging the test.
        while (ex->state() == c.state && frames < 200) {
            StepFrames(1);
            ++frames;
        }
        // One frame of the state has already run before the count starts. The 0.1 s of tolerance,
        // three frames, covers it.
        EXPECT_NEAR(frames * kFrameDelta, c.seconds, 0.1) << c.name;
        EXPECT_NEAR(Z(ex) - start, c.distance, 0.8f) << c.name;
        // Removed at once, so the next case has only its own character reacting to the touches.
        Object::DestroyImmediate(ex->gameObject());
    }
}

TEST_F(MovementBenchesTest, ContactsTakeCoverOnlyWhileSlidingAndEnemiesAlwaysPush) {
    Excalibur* ex = MakeExcalibur();
    GameObject* cover = GameObject::Create("Cover");
    cover->AddComponent<ColliderInfo>()->colliderType = ColliderType::Cover;
    Collider* coverCollider = cover->AddComponent<BoxCollider>();
    GameObject* bare = GameObject::Create("Bare");
    // This collider has no ColliderInfo beside it, so the handler must cope with finding none.
    Collider* bareCollider = bare->AddComponent<BoxCollider>();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->AddComponent<Dummy>();
    Collider* enemyCollider = enemy->AddComponent<BoxCollider>();

    // While running, the cover is only logged and the state stays.
    Contact(ex, coverCollider);
    EXPECT_EQ(ex->state(), Excalibur::Normal) << "not sliding";
    EXPECT_TRUE(log().Contains("collider"));
    ex->SetState(Excalibur::Slide);
    Contact(ex, bareCollider);
    EXPECT_EQ(ex->state(), Excalibur::Slide) << "no collider info is no cover";
    Contact(ex, coverCollider);
    EXPECT_EQ(ex->state(), Excalibur::Cover);
    // Taking cover also ends the slide itself, not just its state number.
    EXPECT_FALSE(ex->slide);
    // The enemy is met from cover here, so a push does not depend on sliding.
    Contact(ex, enemyCollider);
    EXPECT_EQ(ex->state(), Excalibur::Pushed);

    // From cover a left hold runs again, after the one frame the cover takes.
    ex->SetState(Excalibur::Cover);
    Input::TouchDown(0, Left());
    StepFrames(2);
    EXPECT_EQ(ex->state(), Excalibur::Normal);
    // SetState stores any number. The left finger is still down from above, so a position that
    // stays put shows that no movement code runs for it.
    ex->SetState(7);
    EXPECT_EQ(ex->state(), 7);
    const float z = Z(ex);
    StepFrames(5);
    EXPECT_FLOAT_EQ(Z(ex), z) << "an unknown state runs nothing";
}

TEST_F(MovementBenchesTest, SpeedRampsLinearlyAndAZeroTimeSetsAtOnce) {
    auto* mover = GameObject::Create("Mover")->AddComponent<CharacterMover>();
    mover->SetSpeed(3);
    EXPECT_FLOAT_EQ(mover->currentSpeed, 3);
    mover->SetSpeed(6, 1);
    StepSeconds(0.5);
    // Halfway from 3 to 6 is 4.5. One frame of this ramp is 0.1, so the tolerance allows for about
    // a frame and a half.
    EXPECT_NEAR(mover->currentSpeed, 4.5f, 0.15f);
    mover->SetSpeed(0, 1); // a new ramp starts from where the old one stood
    // A little longer than the ramp, which must stop exactly at 0 and not run past it.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(mover->currentSpeed, 0);
    // No frame is stepped before the check, so a zero time must take effect inside the call.
    mover->SetSpeed(2, 0);
    EXPECT_FLOAT_EQ(mover->currentSpeed, 2);
}

TEST_F(MovementBenchesTest, CurveSlideCoversItsReachOrEndsOnTheTarget) {
    struct Case {
        float targetZ, endZ;
    };
    // The reach is 4. A target at 10 lies beyond it and the slide ends at 4, while a target at 3
    // is nearer and the slide ends on it.
    for (const Case c : {Case{10, 4}, Case{3, 3}}) {
        auto* slider = GameObject::Create("Slider")->AddComponent<SlideTest>();
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(Vector3(0, 0, c.targetZ));
        slider->target = target->transform();
        // A straight curve from 0 to 1 over one second, so the 1.2 s below are enough to finish.
        slider->slideCurve = AnimationCurve::Linear(0, 0, 1, 1);
        slider->slideMaxDistance = 4;
        slider->StartSlide();
        StepSeconds(1.2);
        EXPECT_FALSE(slider->sliding());
        EXPECT_NEAR(Z(slider), c.endZ, 0.25f) << c.targetZ;
        Object::DestroyImmediate(slider->gameObject());
        Object::DestroyImmediate(target);
    }
    // Needs no game object, since the search is given only a curve and a value.
    SlideTest probe;
    probe.slideCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // The results fit a search in steps of 0.05 that returns the last step not past the value. For
    // 0.26 this is 0.25, and for 2, which the curve does not reach, it is the last step before 1.
    EXPECT_FLOAT_EQ(probe.FindStartingTime(0.26f), 0.25f);
    EXPECT_FLOAT_EQ(probe.FindStartingTime(2), 0.95f);
}

TEST_F(MovementBenchesTest, ALoopPointAtTheStartReturnsEveryFrame) {
    auto* loop = GameObject::Create("Loop")->AddComponent<MovementLoop>();
    loop->speed = Vector3(1, 0, 0);
    loop->loopPoint = Vector3(0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        StepFrames(1);
        // Compared exactly: the mover is put back on its start position in the same frame in which
        // it passes the loop point.
        EXPECT_EQ(loop->transform()->position(), Vector3(0, 0, 0));
    }
    auto* follow = GameObject::Create("Follow")->AddComponent<MoveToTarget>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(0, 0, 10));
    follow->target = target->transform();
    // Not units per second: at 2 the whole 10 units take half a second, and the 0.6 s below leave
    // a margin.
    follow->speed = 2;
    StepSeconds(0.6);
    EXPECT_NEAR(Z(follow), 10, 1e-3f) << "on the target after 1 / speed seconds";
}

// The character on its own graph: each state and hold shows its own animator state, at the speed
// that state moves.
TEST_F(MovementBenchesTest, TheGraphShowsEveryStateAtItsSpeed) {
    GameObject* root = GameObject::Create("Excalibur");
    Animator* animator = PrototypeArt::BuildExcaliburModel(root).animator;
    // The checks below read layer 0 only, so a second layer would go unnoticed.
    ASSERT_EQ(animator->layerCount(), 1);
    for (const char* p : {"Run", "Shoot", "SlideTime", "Cover", "Pushed"})
        EXPECT_TRUE(animator->HasParameter(p)) << p;
    auto* ex = root->AddComponent<Excalibur>();
    ex->animator = animator;
    StepFrames(2);
    auto shown = [&](const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); };

    struct Case {
        const char* name;
        bool left, right; // fingers held through the case
        int enter;        // a state set at the start, or -1
        int state;        // the character's state after the settle
        const char* graph;
        float speed;
    };
    // A speed of -1 skips the measurement for the slide and the push, which run for a limited time
    // and have their distances tested above.
    const Case cases[] = {
        {"nothing held", false, false, -1, Excalibur::Normal, "Idle", 0},
        {"left runs", true, false, -1, Excalibur::Normal, "Run", 6},
        {"both walk and shoot", true, true, -1, Excalibur::Normal, "WalkShoot", 1},
        {"right shoots standing", false, true, -1, Excalibur::Normal, "Shoot", 0},
        {"slide", false, false, Excalibur::Slide, Excalibur::Slide, "Slide", -1},
        {"cover", false, false, Excalibur::Cover, Excalibur::Cover, "Cover", 0},
        {"cover and shoot", false, true, Excalibur::Cover, Excalibur::Cover, "CoverShoot", 0},
        {"pushed", false, false, Excalibur::Pushed, Excalibur::Pushed, "Pushed", -1},
    };
    for (const auto& c : cases) {
        // Lifts the fingers of the previous row, so each row holds only its own.
        Input::Reset();
        if (c.left) Input::TouchDown(0, Left());
        if (c.right) Input::TouchDown(1, Right());
        if (c.enter >= 0) ex->SetState(c.enter);
        StepFrames(9); // past the blends
        EXPECT_EQ(ex->state(), c.state) << c.name;
        EXPECT_TRUE(shown(c.graph)) << c.name;
        if (c.speed >= 0) {
            const float before = Z(ex);
            StepFrames(15);
            // Fifteen frames are half a second, so the distance is doubled to get units per
            // second.
            EXPECT_NEAR((Z(ex) - before) * 2, c.speed, 0.05f) << c.name;
            // Looked at again after the movement, because a graph that only passed through the
            // state would satisfy the first look.
            EXPECT_TRUE(shown(c.graph)) << c.name << " stays";
        }
        // Back to normal before the next row, which may set no state of its own and would
        // otherwise inherit this one.
        ex->SetState(Excalibur::Normal);
    }

    // A slide and a push each end back on the ground, standing.
    Input::Reset();
    for (int state : {int(Excalibur::Slide), int(Excalibur::Pushed)}) {
        ex->SetState(state);
        // Longer than the slide's 1.33 s and the push's 0.875 s, with time left for the blend back
        // to standing.
        StepSeconds(1.8);
        EXPECT_EQ(ex->state(), Excalibur::Normal);
        EXPECT_TRUE(shown("Idle")) << state;
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

// The bench as a developer plays it: a left drag slides the character into the cover ahead.
TEST_F(MovementBenchesTest, OnTheBenchALeftDragSlidesIntoTheCover) {
    RegisterWeaponContent(); // the battle's rifle for the hand, whatever root registered it before
    SceneManager::UnloadAll();
    BuildMovementBenchScene(*SceneManager::CreateScene("Proto.Movement"));
    const char* shots = std::getenv("GRIMWARD_DEV_SHOTS");
    // The view is opened only when a folder for pictures is given. All other checks run without
    // it.
    const bool view = shots && Testing::OpenHeadlessView(1280, 720);
    StepFrames(2);
    GameObject* go = GameObject::Find("Excalibur");
    ASSERT_NE(go, nullptr);
    auto* ex = go->GetComponent<Excalibur>();
    Animator* animator = go->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The character must drive the animator on its own object, or the states read below would come
    // from another graph.
    ASSERT_EQ(ex->animator.get(), animator);

    Input::TouchDown(0, Left());
    StepFrames(1);
    // Press, move and release each fall into a frame of their own, so the move is seen as a drag
    // of a held finger.
    Input::TouchMove(0, Left() + Vector2(60, 0));
    StepFrames(1);
    Input::TouchUp(0, Left() + Vector2(60, 0));
    // Past the blend into the slide, but early enough that the cover has not been reached.
    StepSeconds(0.35);
    EXPECT_EQ(ex->state(), Excalibur::Slide);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Slide"));
    if (view) {
        FrameRenderer::RequestScreenshot(std::string(shots) + "/Movement-slide.png");
        StepFrames(1);
    }
    // At most 60 frames, two seconds, which is longer than a full slide. A character that missed
    // the cover would be back to normal by then and fail the next check.
    int frames = 0;
    while (ex->state() == Excalibur::Slide && frames++ < 60) StepFrames(1);
    EXPECT_EQ(ex->state(), Excalibur::Cover) << "the slide ends in the cover";
    StepSeconds(0.3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Cover"));

    // From cover the right half shoots the rifle in hand.
    ASSERT_NE(ex->weapon, nullptr);
    // A shot moves the weapon's next firing time forward, so comparing it shows that the rifle
    // fired without having to find a projectile.
    const float before = ex->weapon->nextFireTime;
    Input::TouchDown(1, Right());
    StepSeconds(0.4);
    EXPECT_GT(ex->weapon->nextFireTime, before);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CoverShoot"));
    if (view) {
        FrameRenderer::RequestScreenshot(std::string(shots) + "/Movement-cover.png");
        StepFrames(1);
        Testing::CloseHeadlessView();
    }
    // The first error line is printed with a failure. The list is checked for being empty first,
    // because the message must not index into nothing.
    EXPECT_EQ(log().Count(LogLevel::Error), 0u)
        << (log().Lines(LogLevel::Error).empty() ? "" : log().Lines(LogLevel::Error)[0]);
}
