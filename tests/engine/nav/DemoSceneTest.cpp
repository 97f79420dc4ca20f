// A small scene using every simulation service together: an animator with root motion walks a
// capsule over a baked nav mesh, around a wall, into a trigger, with a looping sound.
#include <gtest/gtest.h>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

// Remembers who entered the trigger first and when. A frame of -1 means nobody has yet, which is
// what the loop in RunOnce waits on.
class Goal : public Behaviour {
public:
    std::string reachedBy;
    std::int64_t frame = -1;
    void OnTriggerEnter(Collider* other) override {
        // The comma keeps both assignments under the if, so later entries change neither the name
        // nor the frame.
        if (frame < 0) reachedBy = other->gameObject()->name, frame = Time::frameCount;
    }
};

// Plans with the agent, moves by the animator's root motion, turns towards the next corner.
class Walker : public Behaviour {
public:
    // Start reads this once, so it has to be set before the first frame is stepped.
    Vector3 target;
    int footsteps = 0;
    bool arrived = false;

    // Called by name through AnimationEvents; a negative foot number is not counted.
    void Footstep(int foot) { footsteps += foot >= 0 ? 1 : 0; }

protected:
    // Runs after RunOnce has added the other components, so the lookups find them.
    void Start() override {
        m_agent = GetComponent<NavMeshAgent>();
        m_animator = GetComponent<Animator>();
        // OnAnimatorMove writes the transform. If the agent wrote it too, the two would move the
        // body twice.
        m_agent->updatePosition = false;
        m_agent->updateRotation = false;
        m_agent->SetDestination(target);
        m_animator->SetBool("Walk", true);
        GetComponent<AudioSource>()->Play();
    }
    // Turns the body towards the next corner, applies the clip's own movement, then tells the
    // agent where the body ended up. The agent chooses the way and the animation sets the speed.
    void OnAnimatorMove() override {
        Transform* t = transform();
        Vector3 toCorner = m_agent->steeringTarget() - t->position();
        toCorner.y = 0;
        // The limit is a squared length, so it means 1 cm. Closer than that the direction is
        // unreliable, and a zero vector has none to look along.
        if (!arrived && toCorner.sqrMagnitude() > 1e-4f) {
            const Quaternion look = Quaternion::LookRotation(toCorner.normalized(), Vector3::up);
            // At most 360 degrees per second, so turning right round takes at least half a second.
            t->SetRotation(Quaternion::RotateTowards(t->rotation(), look, 360.0f * Time::deltaTime));
        }
        Vector3 step = m_animator->deltaPosition();
        step.y = 0;
        t->SetPosition(t->position() + step);
        // Without this report the agent would go on planning from a place the body has left.
        m_agent->SetNextPosition(t->position());
    }
    // Does not look at what was entered, which works because the goal is the scene's single
    // trigger.
    void OnTriggerEnter(Collider*) override {
        arrived = true;
        m_animator->SetBool("Walk", false);
        m_animator->SetTrigger("Arrive");
        m_agent->SetIsStopped(true);
    }

private:
    NavMeshAgent* m_agent = nullptr;
    Animator* m_animator = nullptr;
};

// What one run produced, kept as plain values because the scene's objects are gone by the time two
// runs are compared.
struct Outcome {
    std::int64_t arrivalFrame = -1;
    Vector3 finalPosition;
    int footsteps = 0;
    float soundTime = 0;
    bool soundPlaying = false;
    bool cheered = false;
};

struct DemoScene : EngineTest {
    // Builds the scene, steps it until the goal is reached and collects the result. Expects an
    // application without objects from an earlier run.
    Outcome RunOnce() {
        AnimationEvents::Register("Footstep", &Walker::Footstep);
        GameObject* floor = GameObject::Create("floor");
        // Half the thickness below zero puts the top of the floor at y = 0.
        floor->transform()->SetPosition({0, -0.25f, 0});
        floor->AddComponent<BoxCollider>()->size = {24, 0.5f, 24};
        GameObject* wall = GameObject::Create("wall");
        // The wall covers z from -9 to 5 on a floor that ends at ±12, so the straight way along z
        // = 0 is blocked and both ends leave a gap. The end at z = 5 is the nearer one.
        wall->transform()->SetPosition({0, 1.5f, -2});
        wall->AddComponent<BoxCollider>()->size = {1, 3, 14};
        wall->AddComponent<NavMeshObstacle>();
        // Baked before the goal and the capsule exist, so neither can leave a mark on the mesh.
        EXPECT_TRUE(NavMesh::BakeFromScene());

        GameObject* goalObject = GameObject::Create("goal");
        goalObject->transform()->SetPosition({7, 1, 0});
        auto* zone = goalObject->AddComponent<BoxCollider>();
        zone->size = {2, 2, 2};
        zone->isTrigger = true;
        auto* goal = goalObject->AddComponent<Goal>();

        GameObject::Create("ears")->AddComponent<AudioListener>();
        GameObject* capsule = GameObject::Create("capsule");
        capsule->transform()->SetPosition({-7, 0, 0});
        capsule->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
        // Kinematic: the body goes where the script puts it, with no pull from gravity or
        // contacts.
        capsule->AddComponent<Rigidbody>()->isKinematic = true;
        capsule->AddComponent<NavMeshAgent>();
        auto* animator = capsule->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(AnimatorController::Load("DemoWalker"));
        auto* hum = capsule->AddComponent<AudioSource>();
        hum->clip = AudioClip::Tone("hum", 110.0f, 1.0f);
        hum->loop = true;
        hum->spatialBlend = 1.0f;
        auto* walker = capsule->AddComponent<Walker>();
        walker->target = goalObject->transform()->position();

        Outcome out;
        // One frame at a time, so stepping ends on the arrival frame. After 1200 frames it gives
        // up, and arrivalFrame stays -1.
        for (int frame = 0; frame < 30 * 40 && goal->frame < 0; ++frame) StepFrames(1);
        out.arrivalFrame = goal->frame;
        EXPECT_EQ(goal->reachedBy, "capsule");
        // Gives the animator a few frames to move on to the Cheer state.
        StepFrames(10);
        out.cheered = animator->GetCurrentAnimatorStateInfo(0).IsName("Cheer");
        out.finalPosition = capsule->transform()->position();
        out.footsteps = walker->footsteps;
        out.soundTime = hum->time();
        out.soundPlaying = hum->isPlaying();
        return out;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The mesh and the audio system are reached through statics, not through the scene, so
        // they are cleared separately for the next test.
        NavMesh::Clear();
        AudioSystem::instance().StopAll();
        AudioSystem::instance().Close();
    }
};

TEST_F(DemoScene, CapsuleWalksAroundTheWallIntoTheTriggerTheSameWayEveryRun) {
    const Outcome first = RunOnce();
    ASSERT_GT(first.arrivalFrame, 0);
    // The straight line is 14 m at about 1.5 m/s; the detour round the wall makes it longer.
    EXPECT_GT(first.arrivalFrame, 30 * 10);
    EXPECT_TRUE(first.cheered);
    EXPECT_GT(first.footsteps, 20); // two per loop of the walk clip
    EXPECT_TRUE(first.soundPlaying);
    EXPECT_GT(first.soundTime, 0.0f);
    EXPECT_LT(first.soundTime, 1.0f); // looping a 1 s clip
    // The trigger's near face is at x = 6 and the capsule touches it with its side, so its centre
    // stops more than 1 m short of the goal's.
    EXPECT_LT(Vector3::Distance(first.finalPosition, {7, 0, 0}), 1.8f);
    EXPECT_NEAR(first.finalPosition.y, 0.0f, 1e-4f);

    // A second run in a fresh application gives the very same result.
    engine::Application::Shutdown();
    NavMesh::Clear();
    // A fixed frame length instead of the real clock keeps machine speed out of the result, so the
    // positions can be compared exactly.
    engine::Application::Init({.realClock = false, .frameDelta = kFrameDelta});
    const Outcome second = RunOnce();
    EXPECT_EQ(second.arrivalFrame, first.arrivalFrame);
    EXPECT_EQ(second.finalPosition.x, first.finalPosition.x);
    EXPECT_EQ(second.finalPosition.z, first.finalPosition.z);
    EXPECT_EQ(second.footsteps, first.footsteps);
    EXPECT_FLOAT_EQ(second.soundTime, first.soundTime);
}

} // namespace
} // namespace engine
