/*
 * Moves a bare object with HeroRootMotion and a one-state animator, then measures Target on the
 * full hero rig. In the first half a test sets animator floats or calls the motion, steps frames
 * and reads the transform, because movement is applied while frames run and not at the call. The
 * second half checks how Target answers for a live enemy, a dead one and a fixed point, and how
 * its highlight request lights a marker for a single frame.
 */
#include "tests/combat/HeroTestRig.h"

#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/battle/SlideIndicator.h"
#include "game/combat/battle/Target.h"

#include "engine/anim/AnimatorController.h"
#include "engine/math/Mathf.h"

#include <cmath>

using namespace HeroTesting;

namespace {

// One still state and the three floats the root motion reads and writes.
constexpr const char* kStill = R"({"name": "Still",
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "MoveSpeed", "type": "Float"},
                 {"name": "TransitionTime", "type": "Float"}],
  "layers": [{"name": "Base", "defaultState": "Still", "states": [{"name": "Still"}]}]})";

class HeroRootMotionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Mover");
        animator = go->AddComponent<Animator>();
        // The controller is set before the motion is added, so the floats it works with exist from
        // its first frame.
        animator->SetRuntimeAnimatorController(AnimatorController::Parse(kStill, "Still"));
        motion = go->AddComponent<HeroRootMotion>();
        StepFrames(1);
    }
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    HeroRootMotion* motion = nullptr;
};

TEST_F(HeroRootMotionTest, RunsAtSpeedTimesFinalSpeedAlongItsDirection) {
    animator->SetFloat("Speed", 4.0f);
    // The bonus adds to a base of 1, giving 1.5, which the motion also writes to MoveSpeed. With
    // Speed at 4 the hero covers 4 * 1.5 = 6 units in the second.
    motion->AddMovespeedBonus(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.5f);
    motion->SetMoveDirection(Vector3(1, 0, 0));
    StepSeconds(1.0);
    EXPECT_NEAR(go->transform()->position().x, 6.0f, 0.01f);
    // Speed and direction stay set, so this flag alone has to hold the object still.
    motion->canMove = false;
    StepSeconds(1.0);
    EXPECT_NEAR(go->transform()->position().x, 6.0f, 0.01f);
}

TEST_F(HeroRootMotionTest, PushDecaysToNothingInOneSecondAndStaysFlat) {
    // A push that fades evenly to zero over one second covers half its start velocity: 6 / 2 = 3.
    // The margin allows for whole frames, and the upward 5 is dropped.
    motion->AddForce(Vector3(6, 5, 0));
    StepSeconds(2.0);
    EXPECT_NEAR(go->transform()->position().x, 3.0f, 0.15f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 0.0f);
}

TEST_F(HeroRootMotionTest, PlacementsAndSyncedTurnsWithoutATransition) {
    // The height of 1.5 is discarded and the object lands on the ground plane.
    motion->SetTransform(Vector3(2, 1.5f, 3), Vector3(1, 0, 0));
    StepFrames(1);
    EXPECT_EQ(go->transform()->position(), Vector3(2, 0, 3));
    EXPECT_NEAR(Vector3::Angle(go->transform()->forward(), Vector3(1, 0, 0)), 0.0f, 0.1f);

    // No transition follows: the synced turn snaps in the next callback.
    motion->RotateWhileTransition(Quaternion::Euler(0, 180, 0));
    StepFrames(1);
    EXPECT_NEAR(Vector3::Angle(go->transform()->forward(), Vector3(0, 0, -1)), 0.0f, 0.1f);
    EXPECT_FALSE(motion->m_rotationSync);
}

TEST_F(HeroRootMotionTest, SlideTowardAnEnemyFourAwayStartsPartWayAlongTheCurve) {
    motion->slideCurve = AnimationCurve::Linear(0, 0, 1, 1);
    motion->slideMaxDistance = 9.2f;
    // (9.2 - 3) / 9.2 = 0.674: the nearest of the 20 samples is 0.65.
    EXPECT_FLOAT_EQ(motion->FindStartingTime((9.2f - 3.0f) / 9.2f), 0.65f);
    // Samples lie 0.05 apart, so 0.025 is midway between 0 and 0.05.
    EXPECT_FLOAT_EQ(motion->FindStartingTime(0.025f), 0.0f); // a tie goes to the earlier time

    Target far(go->transform());
    // The point lies well beyond slideMaxDistance, so the slide has to end at 9.2 and not at 20.
    far.SetTarget(Vector3(0, 0, 20));
    motion->StartCoroutine(motion->DoSlide(far));
    EXPECT_TRUE(motion->slide);
    animator->SetFloat("Speed", 10.0f); // running does not move a sliding hero
    StepSeconds(0.5);
    // Speed returns to zero here so that no running is added to the distance once the slide is
    // over.
    animator->SetFloat("Speed", 0.0f);
    StepSeconds(1.0);
    EXPECT_FALSE(motion->slide);
    EXPECT_NEAR(go->transform()->position().z, 9.2f, 0.05f);
}

TEST_F(HeroRootMotionTest, SlideStopsAtOnce) {
    Target ahead(go->transform());
    motion->slideMaxDistance = 9.2f;
    motion->StartCoroutine(motion->DoSlide(ahead));
    StepFrames(3);
    motion->StopSlide();
    // Taken after the stop and before any further frame, so even one leftover slide step would
    // show.
    const float z = go->transform()->position().z;
    StepFrames(5);
    EXPECT_FALSE(motion->slide);
    EXPECT_FLOAT_EQ(go->transform()->position().z, z);
}

// Target measures on the real map rig: horizontal distances, dead enemies, markers.
using TargetTest = HeroRig;

TEST_F(TargetTest, MeasuresInTheHorizontalPlane) {
    // The enemy stands 2 higher; measured in space it would be about 3.6 away, but height must not
    // count.
    Enemy* enemy = AddEnemy(Vector3(0, 2, 3));
    Target target(hero->transform());
    target.SetTarget(enemy);
    EXPECT_TRUE(target.isEnemy());
    EXPECT_FLOAT_EQ(target.distance(), 3.0f);
    EXPECT_EQ(target.direction(), Vector3(0, 0, 1));

    // The point stays behind the enemy as a fallback: once the enemy is dead, position and
    // direction come from it, while the distance turns infinite so that no range check can pass.
    target.point = Vector3(5, 0, 0);
    enemy->damageable->dead = true;
    EXPECT_FALSE(target.isEnemy());
    EXPECT_FALSE(target.isPoint()); // an enemy that died is neither
    EXPECT_EQ(target.distance(), Mathf::Infinity);
    EXPECT_EQ(target.position(), Vector3(5, 0, 0));
    EXPECT_EQ(target.direction(), Vector3(1, 0, 0));
}

TEST_F(TargetTest, HighlightLightsOnlyAMarkerThatExists) {
    Enemy* plain = AddEnemy(Vector3(0, 0, 4));
    Enemy* marked = AddEnemy(Vector3(0, 0, 5));
    auto* indicator = marked->gameObject()->AddComponent<SlideIndicator>();
    GameObject* icon = GameObject::Create("Marker", marked->transform());
    indicator->Indicator = icon;
    // Neither a target without an enemy nor an enemy without an indicator may light a marker that
    // belongs to someone else.
    Target point(hero->transform());
    point.Highlight();
    Target unmarked(hero->transform());
    unmarked.SetTarget(plain);
    unmarked.Highlight();
    StepFrames(1);
    EXPECT_FALSE(icon->activeSelf());

    Target target(hero->transform());
    target.SetTarget(marked);
    target.Highlight();
    StepFrames(1);
    EXPECT_TRUE(icon->activeSelf());
    StepFrames(1); // nobody asked this frame
    EXPECT_FALSE(icon->activeSelf());
}

} // namespace
