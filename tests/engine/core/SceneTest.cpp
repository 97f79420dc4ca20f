/*
 * Checks how scenes are built, switched, unloaded and shut down, mostly by comparing the exact
 * order of lifecycle calls. The fixture registers small scenes by name, and the recorders their
 * builders add write into a journal that a test empties and compares after each step. LoadSceneNow
 * acts at once, while LoadScene takes effect in the next frame, so tests of the latter must step a
 * frame before they look. Objects that should vanish are followed through Ref handles, name
 * lookups or a destructor that sets a flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestEnv.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

// Shows whether Awake waits for the builder to finish: value is assigned after AddComponent has
// returned, so an Awake run inside AddComponent would see 0 instead of 42. The -1 stands for an
// Awake that never ran.
struct Holder : Behaviour {
    int value = 0;
    int valueInAwake = -1;
    void Awake() override { valueInAwake = value; }
};

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Recorders added by a builder are given no journal of their own, so they fall back on
        // this static pointer.
        Recorder::sink = &journal;
        SceneManager::RegisterScene("A", [](Scene&) {
            GameObject::Create("a")->AddComponent<Recorder>();
            auto* h = GameObject::Create("holder")->AddComponent<Holder>();
            h->value = 42;
        });
        SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("b")->AddComponent<Recorder>(); });
    }
    void TearDown() override {
        // The base teardown goes first, so that any recorder destroyed by it still finds a valid
        // journal; only then is the pointer cleared, before the journal member goes away.
        EngineTest::TearDown();
        Recorder::sink = nullptr;
    }
    // Hands over the entries and leaves the journal empty, so each comparison covers just the
    // calls made since the last Take.
    Journal Take() { return std::exchange(journal, {}); }
    Journal journal;
};

TEST_F(Scenes, LoadRunsTheBuilderThenWakesWhatItBuilt) {
    Journal events;
    auto token = SceneManager::sceneLoaded.Add(
        [&](Scene* s, LoadSceneMode) { events.push_back("loaded " + s->name()); });
    Scene* a = SceneManager::LoadSceneNow("A");
    ASSERT_NE(a, nullptr);
    // No Start or Update yet: those need a frame, and none has been stepped.
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    EXPECT_EQ(events, (Journal{"loaded A"}));
    EXPECT_EQ(Object::FindObjectOfType<Holder>()->valueInAwake, 42);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    EXPECT_EQ(a->rootCount(), 2);
    // The handler holds a reference to the local events list, so it must be removed before the
    // test returns.
    SceneManager::sceneLoaded.Remove(token);
}

TEST_F(Scenes, LoadSceneIsCarriedOutAtTheStartOfTheNextFrame) {
    SceneManager::LoadSceneNow("A");
    // Lets A go through its first frame, so that its Start and Update are out of the journal
    // before the switch.
    StepFrames(1);
    Take();
    auto op = SceneManager::LoadScene("B");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    // Until the next frame the request has no visible effect: B is not listed and the operation is
    // not done.
    EXPECT_EQ(SceneManager::GetSceneByName("B"), nullptr);
    StepFrames(1);
    EXPECT_TRUE(op->isDone);
    // The switch comes before the frame's updates. The old recorder gets no further Update, while
    // the new one goes from Awake to LateUpdate within the same frame.
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start", "b.Update",
                               "b.LateUpdate"}));
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

// An additive load does not change the active scene, yet what the builder makes belongs to the
// scene being built. Outside a builder, new objects go to the active scene, so "new" lands in A
// and "new2" in B after SetActiveScene.
TEST_F(Scenes, AdditiveKeepsLoadedScenesAndNewObjectsGoToTheActiveOne) {
    Scene* a = SceneManager::LoadSceneNow("A");
    Scene* b = SceneManager::LoadSceneNow("B", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    EXPECT_EQ(GameObject::Find("b")->scene(), b); // built into its own scene
    EXPECT_EQ(GameObject::Create("new")->scene(), a);
    EXPECT_TRUE(SceneManager::SetActiveScene(b));
    EXPECT_EQ(GameObject::Create("new2")->scene(), b);

    Take();
    EXPECT_TRUE(SceneManager::UnloadSceneNow("B"));
    EXPECT_EQ(Take(), (Journal{"b.OnDisable", "b.OnDestroy"}));
    // B was active when it was unloaded, so the remaining scene takes over.
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
}

TEST_F(Scenes, PersistentObjectsOutliveASingleLoad) {
    SceneManager::LoadSceneNow("A");
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keeper);
    // Ref handles can be tested after their object is gone, which a plain pointer does not allow.
    Ref<GameObject> kept = keeper;
    Ref<GameObject> dropped = GameObject::Find("a");
    SceneManager::LoadSceneNow("B");
    StepFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
}

// All three calls report failure as null, and the scene already loaded stays in place.
TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadSceneNow("A");
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneNow("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Nowhere"));
    EXPECT_NE(SceneManager::GetSceneByName("A"), nullptr);
}

TEST_F(Scenes, ShutdownDestroysEverything) {
    SceneManager::LoadSceneNow("A");
    Object::DontDestroyOnLoad(GameObject::Create("keeper"));
    Take();
    Application::Shutdown();
    // The keeper has no recorder and so leaves no trace here; its end is checked by the name
    // lookup below.
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(GameObject::Find("keeper"), nullptr);
}

// A behaviour that leaves something behind when it goes (an effect, a pickup).
struct LeavesALeftover : Behaviour {
    void OnDestroy() override { GameObject::Create("leftover")->AddComponent<Recorder>(); }
};

// The leftover is created from OnDestroy, while C is already on its way out. The journal has to
// show its full life, from Awake to OnDestroy, before the first call from B.
TEST_F(Scenes, ObjectsMadeWhileASceneUnloadsAreClosedWithIt) {
    SceneManager::RegisterScene("C",
                                [](Scene&) { GameObject::Create("c")->AddComponent<LeavesALeftover>(); });
    SceneManager::LoadSceneNow("C");
    Take();
    SceneManager::LoadSceneNow("B");
    // The leftover lands in the unloading scene: it must be disabled and destroyed, not freed silently.
    EXPECT_EQ(Take(), (Journal{"leftover.Awake", "leftover.OnEnable", "leftover.OnDisable",
                               "leftover.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(GameObject::Find("leftover"), nullptr);
}

// A component whose destruction is noted, as a manager's unsubscribing destructor would be.
struct Freed : Behaviour {
    // Static because it is read after the instance has been destroyed.
    static inline bool gone = false;
    ~Freed() override { gone = true; }
};
// Asks for the next scene as it wakes, as the bootstrap does.
struct LoadsOnWake : Behaviour {
    void Awake() override { SceneManager::LoadScene("Next"); }
};

// A scene loaded in another's place finds the other freed, not only destroyed: what the old one
// owns must be gone before the new one builds its own, whether the load waited for the next frame
// or was asked for while a scene was being built (and so follows within the same frame).
TEST_F(Scenes, TheSceneReplacedIsFreedBeforeTheNextIsBuilt) {
    bool freedWhenBuilt = false;
    SceneManager::RegisterScene("Old", [](Scene&) { GameObject::Create("old")->AddComponent<Freed>(); });
    // Next's builder copies the flag at the moment it runs, so the check tells what was true at
    // build time and not merely by the end of the frame.
    SceneManager::RegisterScene("Next", [&](Scene&) { freedWhenBuilt = Freed::gone; });
    SceneManager::RegisterScene("Loader", [](Scene&) {
        GameObject::Create("old")->AddComponent<Freed>();
        GameObject::Create("loader")->AddComponent<LoadsOnWake>();
    });
    for (const char* first : {"Old", "Loader"}) {
        Freed::gone = false;
        freedWhenBuilt = false;
        SceneManager::LoadScene(first);
        StepFrames(1);
        // Loader asks for Next from its own Awake, so only the Old case needs the request made
        // here.
        if (std::string(first) == "Old") SceneManager::LoadScene("Next");
        StepFrames(1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next") << first;
        EXPECT_TRUE(freedWhenBuilt) << first;
    }
}

} // namespace
