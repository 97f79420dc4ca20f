/*
 * Drives coroutine routines one frame at a time and checks when they start, resume and get
 * destroyed. A runner component holds the routine bodies and appends to one list of steps from
 * them and from its own Update and LateUpdate, so the order of that list shows where in a frame a
 * routine resumed. Destruction is seen through a static count of live locals instead. The usual
 * course of a test is to start a routine, clear the steps if the first segment is of no interest,
 * step frames and compare.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

// Counts live instances, to see that a stopped routine's locals are destroyed.
struct Guard {
    // Shared by all tests, so the exact counts expected below hold only while no earlier routine
    // has left a guard behind. Use Guard as a plain local: an implicit copy would not be counted
    // on creation but would be on destruction.
    static inline int alive = 0;
    Guard() { ++alive; }
    ~Guard() { --alive; }
};

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;
    // Stays at -1 until WaitThenMark gets past its wait; the tests read a negative value as "still
    // waiting".
    std::int64_t resumedAtFrame = -1;

    // The wait is a parameter, so one body serves every kind of wait under test. "begin" marks the
    // part run by StartCoroutine itself, "end" the part run after the wait.
    Routine WaitThenMark(Wait wait) {
        steps.push_back("begin");
        co_await std::move(wait);
        resumedAtFrame = Time::frameCount;
        steps.push_back("end");
    }
    // Has no exit of its own: g is destroyed only when the suspended routine itself is destroyed,
    // which makes Guard::alive a direct measure of that.
    Routine Forever() {
        Guard g;
        for (;;) {
            steps.push_back("tick");
            co_await Wait::Frame();
        }
    }
    Routine Inner() {
        Guard g;
        steps.push_back("inner-begin");
        co_await Wait::Frame();
        co_await Wait::Frame();
        steps.push_back("inner-end");
    }
    Routine Outer() {
        steps.push_back("outer-begin");
        co_await Inner();
        steps.push_back("outer-end");
    }
    Routine Throws() {
        co_await Wait::Frame();
        throw std::runtime_error("boom");
    }
    // Asks for its own end while its body is still executing. The second co_await is then the
    // point from which it must not come back.
    Routine StopsItself() {
        steps.push_back("a");
        co_await Wait::Frame();
        StopAllCoroutines();
        co_await Wait::Frame();
        steps.push_back("never");
    }
    // Records the frame number along with the mark, so a test can tell in which frame the awaited
    // routine let this one go on.
    Routine AwaitOther(Coroutine other) {
        co_await other;
        steps.push_back("other-done@" + std::to_string(Time::frameCount));
    }

protected:
    // These two marks bracket the point in the frame where an ordinary frame wait resumes.
    void Update() override { steps.push_back("update"); }
    void LateUpdate() override { steps.push_back("late"); }
};

class Routines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("runner");
        runner = go->AddComponent<Runner>();
    }
    GameObject* go = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Routines, FirstSegmentRunsSynchronously) {
    runner->StartCoroutine(runner->WaitThenMark(Wait::Frame()));
    // No frame has been stepped, so "begin" can only come from StartCoroutine running the body up
    // to its first co_await.
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, FrameWaitResumesNextFrameAfterUpdate) {
    runner->StartCoroutine(runner->WaitThenMark(Wait::Frame()));
    StepFrames(1);
    // A frame wait resumes between Update and LateUpdate of the following frame.
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "update", "end", "late"}));
}

TEST_F(Routines, GameAndRealTimeWaitsUnderTimeScale) {
    // Frames of 1/30 s: how many frames until the routine resumes (0: not within 1000 frames).
    struct Case {
        const char* name;
        Wait wait;
        float timeScale;
        int frames;
    };
    const Case cases[] = {
        {"seconds at 1", Wait::Seconds(1.0), 1.0f, 30},
        {"seconds at 0.05", Wait::Seconds(1.0), 0.05f, 600},
        {"seconds at 0", Wait::Seconds(1.0), 0.0f, 0},
        {"seconds(0) is one frame", Wait::Seconds(0.0), 1.0f, 1},
        {"realtime at 1", Wait::Realtime(1.0), 1.0f, 30},
        {"realtime at 0.05", Wait::Realtime(1.0), 0.05f, 30},
        {"realtime at 0", Wait::Realtime(0.5), 0.0f, 15},
    };
    for (const auto& c : cases) {
        // Each case initialises the application again and makes its own runner instead of using
        // the fixture's. The time scale is set after this call, so that the initialisation cannot
        // replace it.
        Application::Init({.realClock = false, .frameDelta = kFrameDelta});
        auto* r = GameObject::Create("r")->AddComponent<Runner>();
        Time::timeScale = c.timeScale;
        r->StartCoroutine(r->WaitThenMark(c.wait));
        int frames = 0;
        // The cap ends the loop for the case whose wait never finishes; that case is then reported
        // as 0.
        while (r->resumedAtFrame < 0 && frames < 1000) {
            StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(r->resumedAtFrame < 0 ? 0 : frames, c.frames) << c.name;
    }
}

// The guard counts drop from 2 to 1 to 0 with no frame stepped in between, so stopping destroys
// the routine at once rather than at the next scan.
TEST_F(Routines, StopCoroutineAndStopAllDestroyTheRoutine) {
    Coroutine a = runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->Forever());
    EXPECT_EQ(Guard::alive, 2);
    EXPECT_TRUE(a.isRunning());
    runner->StopCoroutine(a);
    EXPECT_FALSE(a.isRunning());
    EXPECT_EQ(Guard::alive, 1);
    runner->StopAllCoroutines();
    EXPECT_EQ(Guard::alive, 0);
    // Both routines ticked once when started; those marks must go before counting ticks that come
    // after the stop.
    runner->steps.clear();
    StepFrames(2);
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), 0);
}

// Inner waits two frames. The first step therefore shows only the component's own calls, and the
// second shows "inner-end" directly followed by "outer-end": the outer routine goes on in the same
// frame, with no extra wait for the nesting.
TEST_F(Routines, NestedRoutineRunsInsideAndOuterContinuesWhenItEnds) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    runner->steps.clear();
    StepFrames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"update", "late"}));
    runner->steps.clear();
    StepFrames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"update", "inner-end", "outer-end", "late"}));
}

TEST_F(Routines, StoppingTheOuterRoutineDestroysTheInnerOne) {
    Coroutine outer = runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(Guard::alive, 1);
    runner->StopCoroutine(outer);
    EXPECT_EQ(Guard::alive, 0);
    // Three frames are more than Inner's two, so "outer-end" would have shown up by now if either
    // routine had survived.
    StepFrames(3);
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "outer-end"), 0);
}

TEST_F(Routines, DieWithDeactivationAndDestructionButNotWithDisabling) {
    runner->StartCoroutine(runner->Forever());
    runner->SetEnabled(false);
    EXPECT_EQ(Guard::alive, 1);
    StepFrames(1);
    // One tick came from the start and one from the frame just stepped, so disabling the component
    // leaves its routines running.
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), 2);

    go->SetActive(false);
    EXPECT_EQ(Guard::alive, 0);
    // Reactivation brings the object back but not its routines: the tick count stays at 2.
    go->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "tick"), 2); // not resumed

    runner->StartCoroutine(runner->Forever());
    Object::Destroy(go);
    // Checked straight after Destroy, before any frame runs, so the routine may not linger until a
    // later cleanup.
    EXPECT_EQ(Guard::alive, 0);
}

// The runner's own object is never switched off here; losing its active state through an ancestor
// must end the routines just the same.
TEST_F(Routines, DieWithParentDeactivation) {
    auto* parent = GameObject::Create("parent");
    go->transform()->SetParent(parent->transform());
    runner->StartCoroutine(runner->Forever());
    parent->SetActive(false);
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_EQ(runner->runningCoroutineCount(), 0);
}

TEST_F(Routines, MayNotStartOnAnInactiveObject) {
    go->SetActive(false);
    Coroutine c = runner->StartCoroutine(runner->WaitThenMark(Wait::Frame()));
    EXPECT_FALSE(c.isRunning());
    // Calling WaitThenMark only creates the routine. Its "begin" is missing because the refused
    // start never ran the first segment.
    EXPECT_TRUE(runner->steps.empty());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "inactive"));
}

TEST_F(Routines, EndOfFrameAndFixedUpdateWaits) {
    // The stage hooks write into the runner's own list, so stages, component calls and routine
    // marks fall into one sequence.
    std::vector<std::string>& steps = runner->steps;
    Application::AddStageHook(Stage::Render, [&] { steps.push_back("render"); });
    Application::AddStageHook(Stage::FixedStep, [&] { steps.push_back("physics"); });
    Time::fixedDeltaTime = 1.0f / 30.0f; // one fixed step per frame
    runner->StartCoroutine(runner->WaitThenMark(Wait::EndOfFrame()));
    // Drops the "begin" of the start above. The second part clears before it starts its routine,
    // which is why "begin" is in that expectation.
    steps.clear();
    StepFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"physics", "update", "late", "render", "end"}));

    steps.clear();
    runner->StartCoroutine(runner->WaitThenMark(Wait::FixedUpdate()));
    StepFrames(1);
    // A fixed-update wait resumes after the physics hook but before Update, whereas the
    // end-of-frame wait above came after rendering.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "physics", "end", "update", "late", "render"}));

    // No fixed step while the time scale is 0: the wait holds.
    Time::timeScale = 0.0f;
    steps.clear();
    runner->StartCoroutine(runner->WaitThenMark(Wait::FixedUpdate()));
    StepFrames(3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "end"), 0);
}

// The predicate captures open by reference, so flipping the variable is enough to release the
// wait. Frames 1 to 3 find it false and frame 4 resumes. The While wait holds through frames 5 and
// 6 and resumes in frame 7, once open is false again.
TEST_F(Routines, UntilAndWhilePredicates) {
    bool open = false;
    runner->StartCoroutine(runner->WaitThenMark(Wait::Until([&] { return open; })));
    StepFrames(3);
    EXPECT_LT(runner->resumedAtFrame, 0);
    open = true;
    StepFrames(1);
    EXPECT_EQ(runner->resumedAtFrame, 4);

    auto* other = GameObject::Create("o")->AddComponent<Runner>();
    other->StartCoroutine(other->WaitThenMark(Wait::While([&] { return open; })));
    StepFrames(2);
    EXPECT_LT(other->resumedAtFrame, 0);
    open = false;
    StepFrames(1);
    EXPECT_EQ(other->resumedAtFrame, 7);
}

// At 1/30 s a frame, 0.1 s is over in frame 3, and the waiting routine goes on in that same frame,
// hence "other-done@3".
TEST_F(Routines, AwaitingAnotherStartedRoutine) {
    Coroutine inner = runner->StartCoroutine(runner->WaitThenMark(Wait::Seconds(0.1)));
    runner->StartCoroutine(runner->AwaitOther(inner));
    StepFrames(5);
    EXPECT_NE(std::find(runner->steps.begin(), runner->steps.end(), "other-done@3"), runner->steps.end())
        << ::testing::PrintToString(runner->steps);
    // Awaiting a finished routine continues at once.
    runner->steps.clear();
    // The frame number is still 5 and no "update" is listed, so the whole body ran inside
    // StartCoroutine.
    runner->StartCoroutine(runner->AwaitOther(inner));
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"other-done@5"}));
}

// The exception is thrown in the first frame, when the wait ends. It must not escape from
// StepFrames; it shows only as a log entry and a handle that no longer runs.
TEST_F(Routines, ExceptionIsLoggedAndEndsTheRoutine) {
    Coroutine c = runner->StartCoroutine(runner->Throws());
    StepFrames(2);
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "boom"));
}

TEST_F(Routines, RoutineThatStopsItselfRunsNoFurther) {
    Coroutine c = runner->StartCoroutine(runner->StopsItself());
    StepFrames(3);
    EXPECT_FALSE(c.isRunning());
    EXPECT_EQ(std::count(runner->steps.begin(), runner->steps.end(), "never"), 0);
}

// Parent resumes in frame 1 and starts Child in the middle of that scan. Child's one-frame wait
// must not count as over in the scan that created it, so ticks is still 0 after frame 1 and
// becomes 1 in frame 2.
TEST_F(Routines, StartedInsideAnotherRoutineWaitsForTheNextScan) {
    struct Spawner : Behaviour {
        int ticks = 0;
        Routine Child() {
            co_await Wait::Frame();
            ++ticks;
        }
        Routine Parent() {
            co_await Wait::Frame();
            StartCoroutine(Child());
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    s->StartCoroutine(s->Parent());
    StepFrames(1);
    EXPECT_EQ(s->ticks, 0);
    StepFrames(1);
    EXPECT_EQ(s->ticks, 1);
}

} // namespace
