/*
 * Tests the frame loop: the order of its stages, the hooks added to them, how time is scaled and
 * split into fixed steps, and how a run starts and ends. Most tests step frames of a set length
 * without the real clock, so step counts and times can be worked out beforehand. Application, Time
 * and Input hold static state, and calling Init again begins a new run with the frame count back
 * at zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/TestEnv.h"

using namespace engine;

namespace {

using Frames = EngineTest;
using Journal = std::vector<std::string>;

// Writes each callback into a journal shared with the stage hooks, so one list shows how
// behaviours, routines and hooks interleave. The journal pointer must be set before the first
// frame.
struct Staged : Behaviour {
    Journal* journal = nullptr;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    Routine EveryFrame() {
        // Endless by design: each co_await hands control back to the frame loop, so one pass runs
        // per frame.
        for (;;) {
            co_await Wait::Frame();
            journal->push_back("routine");
        }
    }
    Routine AtEnd() {
        for (;;) {
            co_await Wait::EndOfFrame();
            journal->push_back("end-of-frame");
        }
    }
};

TEST_F(Frames, StagesRunInFrameOrder) {
    Journal j;
    const std::pair<Stage, const char*> stages[] = {
        {Stage::Input, "input"},       {Stage::FixedStep, "physics"},   {Stage::Update, "update-hook"},
        {Stage::Routines, "routines"}, {Stage::Animators, "animators"}, {Stage::LateUpdate, "late-hook"},
        {Stage::Render, "render"},     {Stage::EndOfFrame, "end-hook"},
    };
    // n = name copies the pointer into the hook, which runs long after the loop variable is gone.
    for (auto [stage, name] : stages) Application::AddStageHook(stage, [&j, n = name] { j.push_back(n); });
    // As long as one frame, so exactly one fixed step falls into it.
    Time::fixedDeltaTime = 1.0f / 30.0f;
    auto* s = GameObject::Create("s")->AddComponent<Staged>();
    s->journal = &j;
    s->StartCoroutine(s->EveryFrame());
    s->StartCoroutine(s->AtEnd());
    StepFrames(1);
    // In each stage the behaviours or routines come first and the hook after them. Both routines
    // were started before the frame and already resume within it.
    EXPECT_EQ(j, (Journal{"input", "FixedUpdate", "physics", "Update", "update-hook", "routine", "routines",
                          "animators", "LateUpdate", "late-hook", "render", "end-of-frame", "end-hook"}));
}

TEST_F(Frames, HooksRunByOrderAndCanBeRemovedWhileRunning) {
    Journal j;
    // Declared ahead of the hooks because the "first" hook captures it by reference; its real
    // value arrives only when the third hook is added.
    StageHookId second = 0;
    Application::AddStageHook(
        Stage::Update, [&] { j.push_back("late-order"); }, 10);
    Application::AddStageHook(
        Stage::Update,
        [&] {
            j.push_back("first");
            // Order -10 runs before the default order, so the removal comes in the same frame but
            // ahead of the removed hook's turn. "second" never appears, and the hook at order 10
            // is not skipped.
            Application::RemoveStageHook(second);
        },
        -10);
    second = Application::AddStageHook(Stage::Update, [&] { j.push_back("second"); });
    StepFrames(2);
    EXPECT_EQ(j, (Journal{"first", "late-order", "first", "late-order"}));
}

TEST_F(Frames, FixedStepsFollowGameTime) {
    // Frames of 1/30 s, fixed steps of 1/60 s game time.
    struct Case {
        float timeScale;
        int frames;
        int steps;
    };
    // Steps are frames / 30 * timeScale * 60. For 0.05 that is 2 s of real time, 0.1 s of game
    // time and 6 steps.
    const Case cases[] = {{1.0f, 30, 60}, {0.5f, 30, 30}, {0.05f, 60, 6}, {0.0f, 30, 0}};
    for (const auto& c : cases) {
        // Each case begins a new run, so no leftover time or hook from the case before adds to its
        // count.
        Application::Init({.realClock = false, .frameDelta = kFrameDelta});
        Time::fixedDeltaTime = 1.0f / 60.0f;
        Time::timeScale = c.timeScale;
        int steps = 0;
        Application::AddStageHook(Stage::FixedStep, [&] { ++steps; });
        StepFrames(c.frames);
        EXPECT_EQ(steps, c.steps) << "time scale " << c.timeScale;
    }
}

TEST_F(Frames, TimeValuesScaleAndCap) {
    Time::timeScale = 0.5f;
    StepFrames(3);
    EXPECT_EQ(Time::frameCount, 3);
    EXPECT_NEAR(Time::deltaTime, 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0 / 30.0, 1e-6);
    // Three frames of 1/30 s are 0.1 s unscaled and, at half speed, 0.05 s of game time.
    EXPECT_NEAR(Time::time, 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.1, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.1, 1e-6);

    // A long frame counts at most maximumDeltaTime of game time; unscaled time takes it whole.
    Time::timeScale = 1.0f;
    Application::Step(2.0);
    EXPECT_NEAR(Time::deltaTime, Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 2.0, 1e-6);

    Time::timeScale = -1.0f; // acts as 0
    Application::Step();
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

TEST_F(Frames, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
    struct Probe : Behaviour {
        float seen = -1;
        // Time::deltaTime stands for the fixed step only while FixedUpdate runs; after the frame
        // it has to read as the frame's own length again.
        void FixedUpdate() override { seen = Time::deltaTime; }
    };
    Time::fixedDeltaTime = 0.01f;
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    StepFrames(1);
    EXPECT_FLOAT_EQ(p->seen, 0.01f);
    EXPECT_NEAR(Time::deltaTime, kFrameDelta, 1e-6);
}

TEST_F(Frames, QuitEndsRunAfterTheFrameAndReachesBehaviours) {
    struct Quitter : Behaviour {
        int quits = 0;
        void Update() override {
            if (Time::frameCount == 3) Application::Quit(4);
        }
        void OnApplicationQuit() override { ++quits; }
    };
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    // 100 is only an upper limit. Quit is called in Update of frame 3, that frame is finished, and
    // no fourth one starts.
    Application::Run(100);
    EXPECT_EQ(Time::frameCount, 3);
    EXPECT_EQ(Application::exitCode(), 4);
    EXPECT_EQ(q->quits, 1);
}

TEST_F(Frames, RunStopsAtTheFrameOrTimeLimit) {
    Application::Run(7);
    EXPECT_EQ(Time::frameCount, 7);
    Application::Init({.realClock = false, .frameDelta = 0.1});
    // Zero frames means no frame limit, so the time limit decides: 2.0 / 0.1 = 20 frames. The
    // count of 7 from the first run is not carried over.
    Application::Run(0, 2.0);
    EXPECT_EQ(Time::frameCount, 20);
}

TEST_F(Frames, ModulesInstallTheirHooksForEveryRun) {
    // Static because the module stays registered after this test returns and its callbacks may
    // still run; locals captured by reference would be gone by then.
    static int starts = 0, stops = 0, steps = 0;
    Application::RegisterModule(
        "test-physics",
        [] {
            ++starts;
            Application::AddStageHook(Stage::FixedStep, [] { ++steps; });
        },
        [] { ++stops; });
    EXPECT_EQ(starts, 1); // already running: started at once
    Time::fixedDeltaTime = 1.0f / 30.0f;
    StepFrames(2);
    EXPECT_EQ(steps, 2);
    Application::Shutdown();
    EXPECT_EQ(stops, 1);
    Application::Shutdown(); // not running: no second stop
    EXPECT_EQ(stops, 1);
    Application::Init({.realClock = false, .frameDelta = kFrameDelta});
    EXPECT_EQ(starts, 2);
    Time::fixedDeltaTime = 1.0f / 30.0f;
    StepFrames(1);
    // The module added its hook again in the new run: 2 + 1 = 3. A hook left over from the first
    // run would make it 4.
    EXPECT_EQ(steps, 3);
    Application::RegisterModule("test-physics", {}, {}); // replaced by a no-op for the other tests
}

TEST_F(Frames, InjectedInputReachesUpdateOfTheNextFrame) {
    struct Reader : Behaviour {
        std::vector<int> counts;
        void Update() override { counts.push_back(Input::touchCount()); }
    };
    auto* r = GameObject::Create("r")->AddComponent<Reader>();
    StepFrames(1);
    Input::TouchDown(0, {10, 20});
    StepFrames(1);
    Input::TouchUp(0, {10, 20});
    StepFrames(2);
    // The touch is injected between frames and seen by the second. The third frame still counts
    // it, as the one in which it ends, and the fourth sees none.
    EXPECT_EQ(r->counts, (std::vector<int>{0, 1, 1, 0}));

    // What the event pump injects from its hook counts for the same frame.
    r->counts.clear();
    Application::AddStageHook(Stage::Input, [] {
        // Four frames have passed, so the next two are 5 and 6. The Input stage comes before
        // Update, so the touch made in frame 6 is already counted in that frame.
        if (Time::frameCount == 6) Input::TouchDown(3, {1, 1});
    });
    StepFrames(2);
    EXPECT_EQ(r->counts, (std::vector<int>{0, 1}));
}

} // namespace
