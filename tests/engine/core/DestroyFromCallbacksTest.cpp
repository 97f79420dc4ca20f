/*
 * Destroys objects from inside engine callbacks and checks that the frames after it still run. One
 * test covers 4 sources, 3 targets and 2 ways of destroying, 24 cases in all. In each, Build makes
 * the objects, Victim picks the one to destroy, the test stores the destroying closure in
 * g_onCallback, and Run drives the source until a callback reaches Fire, which runs the closure.
 * Refs then tell whether the victim is gone, since raw pointers could not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestEnv.h"

namespace engine {
namespace {

// What the callback under test does; set per case.
std::function<void()> g_onCallback;

// Moves the action out of the global before running it, so it runs at most once per case. A second
// callback, such as the other object's trigger message or the next state update, finds the global
// empty and does nothing. The local also keeps the closure alive while it runs.
void Fire() {
    if (auto action = std::exchange(g_onCallback, nullptr)) action();
}

// Component whose three entry points all lead to Fire: Boom by way of an animation event,
// OnTriggerEnter from physics, and KillSoon as a coroutine.
class Killer : public Behaviour {
public:
    void Boom() { Fire(); }
    void OnTriggerEnter(Collider*) override { Fire(); }
    Routine KillSoon() {
        // Suspends first, so that Fire runs when the coroutine is resumed and not inside the
        // StartCoroutine call.
        co_await Wait::Frame();
        Fire();
    }
};

class KillerState : public StateMachineBehaviour {
public:
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Fire(); }
};

// The event at 0.05 s and the state's update both run in the first update of 0.1 s.
const char* kController = R"({
  "clips": {"c": {"length": 1, "loop": true, "events": [{"time": 0.05, "function": "Boom"}]}},
  "layers": [{"states": [{"name": "A", "clip": "c", "behaviours": [{"type": "KillerState"}]},
                         {"name": "B", "clip": "c"}]}]
})";

enum class Source { AnimationEvent, StateBehaviour, Trigger, Routine };
enum class Target { OwnObject, OtherObject, CallingComponent };

struct DestroyFromCallbacksTest : EngineTest {
    GameObject* actor = nullptr;
    GameObject* other = nullptr;
    // Used for the cleanup after a case, when actor and other may already point to freed objects.
    Ref<GameObject> actorRef, otherRef;
    Animator* animator = nullptr;
    Killer* killer = nullptr;

    // Registers the names used in the controller text before that text is parsed, then creates the
    // actor, its child and a separate object. Only the parts that the given source needs are
    // added, so animator stays unused for the trigger and the routine.
    void Build(Source source) {
        StateMachineBehaviour::Register<KillerState>("KillerState");
        AnimationEvents::Register("Boom", &Killer::Boom);
        actor = GameObject::Create("actor");
        other = GameObject::Create("other");
        actorRef = actor;
        otherRef = other;
        // Gives the actor a subtree, so destroying it has to take down more than one object.
        GameObject::Create("child")->transform()->SetParent(actor->transform(), false);
        killer = actor->AddComponent<Killer>();
        if (source == Source::AnimationEvent || source == Source::StateBehaviour) {
            animator = actor->AddComponent<Animator>();
            animator->SetRuntimeAnimatorController(AnimatorController::Parse(kController, "Killer.json"));
            if (source == Source::AnimationEvent) {
                // Only the event may fire: a state without behaviours.
                animator->Play("B");
            }
        }
        if (source == Source::Trigger) {
            auto* rb = actor->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            actor->AddComponent<SphereCollider>()->isTrigger = true;
            // Neither object is moved after creation, so the box and the actor's trigger sphere
            // overlap as soon as physics is stepped.
            other->AddComponent<BoxCollider>();
            other->AddComponent<Killer>(); // receives the message too, after the actor's
        }
    }
    // Returns the common base type, because the victim may be a game object or a component. A
    // state behaviour is not itself a component, so there the animator that runs it counts as the
    // caller.
    Object* Victim(Source source, Target target) const {
        switch (target) {
        case Target::OwnObject:
            return actor;
        case Target::OtherObject:
            return other;
        case Target::CallingComponent:
            return source == Source::StateBehaviour ? static_cast<Object*>(animator) : killer;
        }
        return nullptr;
    }
    // Steps the animator or physics by hand, so that their callback fires within that call. The
    // 0.1 s step passes the event at 0.05 s.
    void Run(Source source) {
        switch (source) {
        case Source::AnimationEvent:
        case Source::StateBehaviour:
            animator->Update(0.1f);
            break;
        case Source::Trigger:
            Physics::Simulate(0.02f);
            break;
        case Source::Routine:
            killer->StartCoroutine(killer->KillSoon());
            break;
        }
        // Lets the coroutine resume and deferred destruction finish, and runs the engine over
        // whatever the callback left behind.
        StepFrames(3);
    }
};

TEST_F(DestroyFromCallbacksTest, DestroyingFromAnyCallbackIsSafe) {
    const std::pair<Source, const char*> sources[] = {{Source::AnimationEvent, "animation event"},
                                                      {Source::StateBehaviour, "state behaviour"},
                                                      {Source::Trigger, "trigger"},
                                                      {Source::Routine, "routine"}};
    const std::pair<Target, const char*> targets[] = {{Target::OwnObject, "own object"},
                                                      {Target::OtherObject, "other object"},
                                                      {Target::CallingComponent, "calling component"}};
    for (const auto& [source, sourceName] : sources)
        for (const auto& [target, targetName] : targets)
            for (bool immediate : {true, false}) {
                SCOPED_TRACE(std::string(sourceName) + " destroys its " + targetName +
                             (immediate ? " at once" : " deferred"));
                Build(source);
                Ref<Object> victim = Victim(source, target);
                bool fired = false;
                // Capturing by reference works because the closure is dropped before this loop
                // pass ends.
                g_onCallback = [&, immediate] {
                    fired = true;
                    if (immediate) {
                        Object::DestroyImmediate(victim.get());
                        EXPECT_FALSE(victim) << "reads destroyed at once";
                    } else {
                        Object::Destroy(victim.get());
                    }
                };
                Run(source);
                EXPECT_TRUE(fired);
                EXPECT_FALSE(victim);
                // If the callback did not fire, the closure would still refer to locals of this
                // pass, and a later case could run it.
                g_onCallback = nullptr;
                // Clears what the case left alive, for example both objects when only the calling
                // component was destroyed, so that the next Build starts afresh.
                Object::DestroyImmediate(actorRef.get());
                Object::DestroyImmediate(otherRef.get());
                StepFrames(1);
            }
}

} // namespace
} // namespace engine
