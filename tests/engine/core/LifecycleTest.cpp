/*
 * Checks which lifecycle callbacks run, in what order, and whether at once or in a later frame.
 * Recorder components write entries such as "a.Awake" to a static sink, which the fixture points
 * at its journal. Take returns the journal and empties it, so a comparison covers only what
 * happened since the last Take. What must happen synchronously is therefore compared before
 * StepFrames, and what waits for the frame after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestEnv.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

struct Killer : Behaviour {
    static constexpr int DefaultExecutionOrder = -10; // runs before the victim
    GameObject* victim = nullptr;
    void Update() override { Object::Destroy(victim); }
};
// Carries its order in the type, while Late gets its order at run time through SetExecutionOrder,
// so the ordering test covers both ways.
struct Early : Recorder {
    static constexpr int DefaultExecutionOrder = -100;
};
struct Late : Recorder {};

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::sink = &journal;
    }
    void TearDown() override {
        // The base goes first, so that callbacks raised while it tears down still have a journal
        // to write to. The static pointer is cleared afterwards, because the journal dies with the
        // fixture.
        EngineTest::TearDown();
        Recorder::sink = nullptr;
    }
    // The journal since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(Lifecycle, AddComponentAtRunTimeWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeDefersWakeUntilFieldsAreSet) {
    // Copies the field when Awake runs: -1 means Awake has not run yet, 7 means it ran after the
    // field was set.
    struct Probe : Behaviour {
        int field = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    Probe* p = nullptr;
    {
        // Closing this block is what lets Awake run, which is why p is declared outside it.
        BuildScope scope;
        p = GameObject::Create("p")->AddComponent<Probe>();
        p->field = 7;
        EXPECT_EQ(p->seenInAwake, -1);
    }
    EXPECT_EQ(p->seenInAwake, 7);
}

TEST_F(Lifecycle, SetActiveRunsEnableAndDisableSynchronouslyForTheSubtree) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* inactiveChild = GameObject::Create("off", parent->transform());
    inactiveChild->SetActive(false);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    inactiveChild->AddComponent<Recorder>();
    // The object "off" is missing here: a component added to an inactive object is not woken.
    EXPECT_EQ(Take(), (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own flag while its parent is off, and that flag brings it back when the
    // parent is switched on again.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"parent.OnEnable", "child.OnEnable"}));

    // First activation wakes a component that was added while inactive.
    inactiveChild->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"off.Awake", "off.OnEnable"}));
    parent->SetActive(true); // no change, no calls
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotStartedUntilEnabled) {
    auto* go = GameObject::Create("a");
    Recorder* r = nullptr;
    {
        // Without the scope, AddComponent would wake and enable the component before
        // SetEnabled(false) could take effect.
        BuildScope scope;
        r = go->AddComponent<Recorder>();
        r->SetEnabled(false);
    }
    EXPECT_EQ(Take(), (Journal{"a.Awake"}));
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"})); // Start only once
}

TEST_F(Lifecycle, EnabledThenDisabledBeforeFirstFrameDoesNotStart) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Discards the calls made by adding and disabling, so that only the frame below is checked.
    Take();
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyDetachesAndDeactivatesAtOnceAndFreesAtEndOfFrame) {
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("a", parent->transform());
    // The child gets its recorder before the parent does, yet the parent's callbacks are expected
    // first: the order follows the tree, not the time of adding.
    GameObject::Create("a-child", go->transform())->AddComponent<Recorder>();
    go->AddComponent<Recorder>();
    StepFrames(1);
    Take();

    Ref<GameObject> ref = go;
    Ref<Recorder> recorder = go->GetComponent<Recorder>();
    Object::Destroy(go);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a-child.OnDisable"}));
    EXPECT_EQ(parent->childCount(), 0);
    // go can still be read here, because Destroy frees the object only at the end of the frame.
    EXPECT_EQ(go->parent(), nullptr);
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_TRUE(ref); // still there until the end of the frame
    EXPECT_EQ(GameObject::Find("a"), nullptr);

    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.OnDestroy", "a-child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(recorder);
}

TEST_F(Lifecycle, DestroyInsideUpdateStopsLaterCallsThatFrame) {
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>();
    StepFrames(1);
    Take();
    // The killer is created after the victim but has the lower execution order, so its Update
    // comes first. The victim then gets neither Update nor LateUpdate in that frame.
    GameObject::Create("killer")->AddComponent<Killer>()->victim = victim;
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyComponentRemovesItFromLookupsAtOnce) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Take();
    // The component leaves lookups and is disabled at once, but OnDestroy waits for the end of the
    // frame.
    Object::Destroy(r);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.OnDestroy"}));
    EXPECT_EQ(go->GetComponents<Component>().size(), 1u); // the transform
}

TEST_F(Lifecycle, DestroyingTheTransformIsRefused) {
    auto* go = GameObject::Create("a");
    // An object cannot be without a transform, so the call only logs an error. To remove the
    // transform, destroy the whole object.
    Object::Destroy(go->transform());
    StepFrames(1);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "transform"));
}

TEST_F(Lifecycle, DestroyImmediateAndDelayedDestroy) {
    auto* now = GameObject::Create("now");
    now->AddComponent<Recorder>();
    auto* later = GameObject::Create("later");
    later->AddComponent<Recorder>();
    Take();
    Ref<GameObject> nowRef = now, laterRef = later;
    Object::DestroyImmediate(now);
    EXPECT_EQ(Take(), (Journal{"now.OnDisable", "now.OnDestroy"}));
    EXPECT_FALSE(nowRef);

    Object::Destroy(later, 0.5f);
    // 0.4 s falls short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it, so the test does not
    // depend on the exact frame in which the delay runs out.
    StepSeconds(0.4);
    EXPECT_TRUE(laterRef);
    StepSeconds(0.2);
    EXPECT_FALSE(laterRef);
}

TEST_F(Lifecycle, NeverActivatedObjectGetsNoOnDestroy) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // Added while the object is inactive, so the recorder never gets Awake, and without Awake
    // there is no OnDestroy either.
    go->AddComponent<Recorder>();
    Object::Destroy(go);
    StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ExecutionOrderDecidesStartAndUpdateOrder) {
    Application::SetExecutionOrder<Late>(50);
    // Created in the reverse of the expected order, so creation order cannot give the right result
    // by chance. Early has -100, Late 50, and the plain recorder falls between them. All Start
    // calls come before the first Update, and all Update calls before the first LateUpdate.
    GameObject::Create("late")->AddComponent<Late>();
    GameObject::Create("plain")->AddComponent<Recorder>();
    GameObject::Create("early")->AddComponent<Early>();
    Take();
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                               "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Spawns only once; otherwise the second frame would add the Awake and OnEnable of
            // another object to the journal.
            if (done) return;
            done = true;
            GameObject::Create("spawned")->AddComponent<Recorder>();
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"spawned.Awake", "spawned.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, OnEnableThatDeactivatesItsObjectLeavesItConsistent) {
    // Switches its object off in the middle of that object's own activation.
    struct SelfOff : Behaviour {
        void OnEnable() override { gameObject()->SetActive(false); }
    };
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // Has to be added before the recorder, so that the object is already off again when the
    // recorder's turn comes.
    go->AddComponent<SelfOff>();
    go->AddComponent<Recorder>();
    go->SetActive(true);
    EXPECT_FALSE(go->activeInHierarchy());
    StepFrames(1);
    EXPECT_TRUE(Take().empty()); // the recorder never became enabled
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    Take();
    // The object's own flag stays on; only the state inherited from the parent changes. That is
    // why moving it back to the root enables it again, without a second Awake.
    go->transform()->SetParent(off->transform());
    EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
}

} // namespace

namespace {

struct Faulty : Behaviour {
    void Update() override { throw std::runtime_error("bad update"); }
};

TEST_F(Lifecycle, FaultInOneBehaviourIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("faulty")->AddComponent<Faulty>();
    GameObject::Create("fine")->AddComponent<Recorder>();
    Take();
    StepFrames(2);
    EXPECT_EQ(Take(),
              (Journal{"fine.Start", "fine.Update", "fine.LateUpdate", "fine.Update", "fine.LateUpdate"}));
    // One error for each of the two frames: a behaviour that throws is not switched off and is
    // called again in the next frame.
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    // The log entry joins the type, the method and the exception's text, which leads a reader to
    // the faulty behaviour.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Faulty.Update: bad update"));
}

} // namespace

namespace {

struct Peer : Behaviour {};
// Looks up other components from within its own teardown. The results of OnDestroy go to an array
// owned by the test, because the component is freed before they are checked.
struct Unsubscriber : Behaviour {
    bool peerInDisable = false, peerInDestroy = false, childInDestroy = false;
    bool* destroyedFlags = nullptr;
    void OnDisable() override { peerInDisable = GetComponent<Peer>() != nullptr; }
    void OnDestroy() override {
        destroyedFlags[0] = GetComponent<Peer>() != nullptr;
        destroyedFlags[1] = GetComponentInChildren<Peer>(true) != nullptr;
    }
};

TEST_F(Lifecycle, ComponentsStayReachableFromOnDisableAndOnDestroy) {
    bool flags[2] = {false, false};
    auto* go = GameObject::Create("a");
    go->AddComponent<Peer>();
    GameObject::Create("child", go->transform())->AddComponent<Peer>();
    auto* u = go->AddComponent<Unsubscriber>();
    u->destroyedFlags = flags;
    // Only the disabling happens here, so u can still be read on the next line. After the frame is
    // stepped it is gone, and the test looks at the flags alone.
    Object::Destroy(go);
    EXPECT_TRUE(u->peerInDisable);
    StepFrames(1);
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[1]);
}

} // namespace
