/*
 * Drives an Animator through small JSON state machines and checks what comes out: current state,
 * parameters, callback order, clip events, root motion and log messages. The fixture registers a
 * logging behaviour and two event functions, then parses kController, so playback reports into
 * g_calls and into an EventReceiver on the same object. Playback tests set parameters, step time
 * with Update or Run, and compare the state or the recorded calls; a state change shows only after
 * the next update. Loading tests feed malformed or extreme text to AnimatorController and look for
 * an empty controller and a logged reason.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEnv.h"
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Shared by the loggers of all states, so their calls land in one list in the order they happen.
// The behaviours are created from JSON and hold no pointer to the test, hence a global; SetUp
// empties it between tests.
std::vector<std::string> g_calls;

// Logs its callbacks as "<label>.<phase>" with the layer's transition state.
class LoggingBehaviour : public StateMachineBehaviour {
public:
    std::string label;
    // Takes the label from the behaviour's JSON entry, so one class can tell idle, run and shoot
    // apart; an entry without a label logs as "?".
    void LoadFields(const BehaviourFields& fields) override { label = fields.GetString("label", "?"); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        g_calls.push_back(label + ".enter");
    }
    // Outside a transition the phase is ".update". During one, both states get this call, and the
    // one whose hash matches the next state is blending in, the other out: from Idle to Run, Run
    // logs "run.in" and Idle "idle.out".
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int layer) override {
        std::string phase = ".update";
        if (a.IsInTransition(layer))
            phase = a.GetNextAnimatorStateInfo(layer).fullPathHash == info.fullPathHash ? ".in" : ".out";
        g_calls.push_back(label + phase);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        g_calls.push_back(label + ".exit");
    }
};

// Sits beside the Animator and just records what reaches it. OnAnimatorMove moves nothing, so a
// change in the object's position during an update comes from the Animator.
class EventReceiver : public Behaviour {
public:
    int steps = 0;
    std::vector<std::string> said;
    int moves = 0;
    void Step() { ++steps; }
    void Say(const std::string& s) { said.push_back(s); }
    void OnAnimatorMove() override { ++moves; }
};

// Idle leaves for Run on Go or for Shoot when Level is 2; Run, Shoot and Stagger return to Idle by
// exit time. Armed is false unless a test sets it, so Run goes back by itself at 0.75 of its loop;
// a test that needs to stay there sets Armed. Stagger has no clip and can't re-enter itself. The
// two looping clips hold Blend at 0 and 1, which makes a blend's weight readable as a parameter.
const char* kController = R"({
  "name": "Test",
  "parameters": [
    {"name": "Go", "type": "Trigger"},
    {"name": "Hit", "type": "Trigger"},
    {"name": "Armed", "type": "Bool"},
    {"name": "Speed", "type": "Float", "default": 1},
    {"name": "Level", "type": "Int"},
    {"name": "Blend", "type": "Float"}
  ],
  "clips": {
    "idle": {"length": 1, "loop": true, "curves": {"Blend": 0},
             "events": [{"time": 0.5, "function": "Step"}]},
    "run": {"length": 0.5, "loop": true, "curves": {"Blend": 1},
            "rootMotion": {"velocity": [0, 0, 2], "angularVelocity": 90}},
    "shot": {"length": 1, "events": [{"time": 1.0, "function": "Say", "string": "done"}]}
  },
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "idle", "behaviours": [{"type": "Logger", "label": "idle"}],
       "transitions": [
         {"to": "Run", "duration": 0.2, "conditions": [{"parameter": "Go"}]},
         {"to": "Shoot", "duration": 0, "conditions": [{"parameter": "Level", "mode": "Equals", "threshold": 2}]}
       ]},
      {"name": "Run", "clip": "run", "speedParameter": "Speed", "tag": "Moving",
       "behaviours": [{"type": "Logger", "label": "run"}],
       "transitions": [{"to": "Idle", "exitTime": 0.75, "duration": 0.1, "conditions": [{"parameter": "Armed", "mode": "IfNot"}]}]},
      {"name": "Shoot", "clip": "shot", "behaviours": [{"type": "Logger", "label": "shoot"}],
       "transitions": [{"to": "Idle", "exitTime": 1.5, "duration": 0}]},
      {"name": "Stagger", "behaviours": [{"type": "Logger", "label": "stagger"}],
       "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]}
    ],
    "anyState": [{"to": "Stagger", "duration": 0, "canTransitionToSelf": false, "conditions": [{"parameter": "Hit"}]}]
  }]
})";

struct AnimatorTest : EngineTest {
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    EventReceiver* receiver = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        // kController refers to "Logger", "Step" and "Say" by name, so these are tied to C++ code
        // before it is parsed. Say takes a string and gets the event's "string" field.
        StateMachineBehaviour::Register<LoggingBehaviour>("Logger");
        AnimationEvents::Register("Step", &EventReceiver::Step);
        AnimationEvents::Register("Say", &EventReceiver::Say);
        go = GameObject::Create("actor");
        receiver = go->AddComponent<EventReceiver>();
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(AnimatorController::Parse(kController, "Test.json"));
    }
    void Run(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest whole number of steps, so a quotient that lands just
        // under 3 for 0.3 / 0.1 still gives three updates instead of two. A remainder is rounded
        // as well, not played as a shorter step.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) animator->Update(dt);
    }
    std::string Current() const {
        // During a blend this names the state being left; the new one shows up once the blend is
        // over. A state outside these four yields "?".
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* n : {"Idle", "Run", "Shoot", "Stagger"})
            if (info.IsName(n)) return n;
        return "?";
    }
};

TEST_F(AnimatorTest, TriggersAreConsumedByTransitionsAndResetByCallsOnly) {
    animator->Update(0.1f);
    struct Case {
        const char* label;
        void (*act)(Animator&);
        bool stillSet;
    };
    const Case cases[] = {
        {"unused trigger stays set", [](Animator&) {}, true},
        {"ResetTrigger clears", [](Animator& a) { a.ResetTrigger("Hit"); }, false},
        {"SetBool false clears", [](Animator& a) { a.SetBool("Hit", false); }, false},
    };
    // "Hit" is consumed only by the any-state transition, which is blocked while in Stagger.
    animator->SetTrigger("Hit");
    // The any-state transition has no duration, so Stagger is already current after this one
    // update.
    animator->Update(0.1f);
    ASSERT_EQ(Current(), "Stagger");
    EXPECT_FALSE(animator->GetBool("Hit")); // consumed
    for (const auto& c : cases) {
        animator->SetTrigger("Hit");
        c.act(*animator);
        animator->Update(0.1f); // no self transition from Stagger
        EXPECT_EQ(animator->GetBool("Hit"), c.stillSet) << c.label;
        EXPECT_EQ(Current(), "Stagger") << c.label;
        // The first case leaves the trigger set; clearing it gives the next one a fresh start.
        animator->ResetTrigger("Hit");
    }
    animator->SetTrigger("Go"); // not consumed until Idle is back
    // Ten steps cover the rest of Stagger up to exit time 1, the jump to Idle, and the 0.2 s blend
    // that Go starts there. Current() says Run only once that blend has ended.
    Run(1.0f);
    EXPECT_EQ(Current(), "Run");
    EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimatorTest, BlendCallbackOrder) {
    animator->Update(0.1f);
    animator->SetTrigger("Go");
    animator->Update(0.1f); // the transition starts
    animator->Update(0.1f);
    animator->Update(0.1f); // 0.2 s reached: the blend ends
    // Run is still short of its exit time 0.75, which is 0.375 s into its clip. With Armed false,
    // another step would start the blend back to Idle and add calls to the list.
    animator->Update(0.1f);
    const std::vector<std::string> expected = {
        "idle.enter", "idle.update",           // first update
        "run.enter",  "idle.out",    "run.in", // transition starts this update
        "idle.out",   "run.in",                // blending
        "idle.exit",  "run.update",            // blend over: exit after the blend out ends
        "run.update",
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirTime) {
    animator->SetTrigger("Go");
    // A step of zero enters Idle and starts the blend to Run in one update, so the time that
    // follows counts wholly towards the blend.
    animator->Update(0.0f);
    Run(0.3f); // transition of 0.2 s done
    ASSERT_EQ(Current(), "Run");
    animator->SetBool("Armed", true);
    const float t0 = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Run(1.0f); // Run's clip is 0.5 s: two loops pass while Armed holds it
    EXPECT_EQ(Current(), "Run");
    // normalizedTime keeps counting past 1, with whole loops before the decimal point: 1 s of a
    // 0.5 s clip adds 2. The 1.9 leaves room for rounding.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t0 + 1.9f);
    animator->SetBool("Armed", false);
    // Fires only when the next loop crosses 0.75, not at once.
    const float n = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float frac = n - std::floor(n);
    // Seconds until the loop next reaches 0.75. With frac 0.6 that is (0.75 - 0.6) * 0.5 = 0.075
    // s; with frac 0.9 the point has passed, so it is (1.75 - 0.9) * 0.5 = 0.425 s. The updates
    // below stop 0.02 s short of it and then end 0.02 s beyond.
    const float wait = (frac < 0.75f ? 0.75f - frac : 1.75f - frac) * 0.5f;
    animator->Update(std::max(0.0f, wait - 0.02f));
    EXPECT_FALSE(animator->IsInTransition(0));
    animator->Update(0.04f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetAnimatorTransitionInfo(0).normalizedTime < 0.5f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->Update(0.1f);
    g_calls.clear();
    EXPECT_TRUE(animator->HasState("Shoot"));
    EXPECT_FALSE(animator->HasState("Fly"));
    animator->Play("Shoot", -1, 0.5f);
    EXPECT_EQ(Current(), "Idle"); // takes effect in the next update
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Shoot");
    // The update that performs the jump also advances the new state: 0.5 plus 0.1 s of a 1 s clip
    // makes 0.6.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    // No ".out" or ".in" appears, since Play switches without a blend.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"idle.exit", "shoot.enter", "shoot.update"}));
    // Shoot's clip does not loop: its end event fires once; exit time 1.5 then leaves.
    Run(1.0f);
    EXPECT_EQ(receiver->said, std::vector<std::string>{"done"});
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

TEST_F(AnimatorTest, ControllerSwapKeepsParametersByNameAndType) {
    animator->SetFloat("Speed", 3.0f);
    animator->SetBool("Armed", true);
    animator->SetInteger("Level", 7);
    animator->Update(0.1f);
    const char* other =
        R"({"parameters": [{"name": "Speed", "type": "Float"}, {"name": "Armed", "type": "Int"},
        {"name": "Level", "type": "Int"}],
        "layers": [{"states": [{"name": "Holster", "behaviours": [{"type": "Logger", "label": "holster"}]}]}]})";
    // Cleared before the swap, so an exit call from the old Idle state would show up in the list;
    // none is expected.
    g_calls.clear();
    animator->SetRuntimeAnimatorController(AnimatorController::Parse(other, "Other.json"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    EXPECT_EQ(animator->GetInteger("Armed"), 0); // a bool before: not carried into an int
    animator->Update(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"holster.enter", "holster.update"}));
    // The new layer gives neither a name nor a default state: it is called "Base Layer" and starts
    // in its first state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Holster"));
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAndRuntimeEventsJoin) {
    // Passes 0.5, 1.5 and 2.5 s, hence three steps.
    Run(3.2f); // Idle loops (1 s) with an event at 0.5 s
    EXPECT_EQ(receiver->steps, 3);
    AnimationEvent extra;
    extra.time = 0.25f;
    extra.functionName = "Step";
    // Changes the clip while the animator is playing it; the new event counts from the next update
    // on, without setting the controller again.
    animator->runtimeAnimatorController()->clips.at("idle")->AddEvent(extra);
    Run(1.0f); // 3.2 → 4.2: the extra at 3.25 and 4.25? only 3.25, plus 3.5
    EXPECT_EQ(receiver->steps, 5);
    animator->runtimeAnimatorController()->clips.at("idle")->ClearEvents();
}

TEST_F(AnimatorTest, RootMotionDeltasReachTheReceiver) {
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    animator->SetBool("Armed", true); // stay in Run
    animator->SetTrigger("Go");
    animator->Update(0.0f);
    Run(0.3f);
    ASSERT_EQ(Current(), "Run");
    // The updates so far may have raised the count too; zeroing it isolates the single step below.
    receiver->moves = 0;
    animator->Update(0.5f);
    EXPECT_EQ(receiver->moves, 1);
    // 2 m/s forward for 0.5 s, with the object facing +x.
    EXPECT_NEAR(animator->deltaPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(animator->deltaPosition().z, 0.0f, 1e-4f);
    // 90 degrees a second for 0.5 s gives 45. The position delta above still points along +x, so
    // the turn within the step does not bend it.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, animator->deltaRotation()), 45.0f, 1e-2f);
    EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-5f); // the receiver moves it, not the engine

    animator->SetFloat("Speed", 2.0f); // speed multiplier doubles the motion
    animator->speed = 0.5f;            // and animator speed halves it again
    animator->applyRootMotion = true;
    animator->Update(0.5f);
    // 2 m/s times 2 times 0.5 over 0.5 s is again 1 m. With applyRootMotion on, the object, at the
    // origin until now, moves by that delta.
    EXPECT_NEAR(animator->deltaPosition().magnitude(), 1.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().magnitude(), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, CurvesDriveParametersBlendedInTransitions) {
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.0f);
    EXPECT_TRUE(animator->IsParameterControlledByCurve("Blend"));
    animator->SetTrigger("Go");
    animator->Update(0.1f); // transition starts
    animator->Update(0.1f); // half way through 0.2 s
    // Idle holds Blend at 0 and Run at 1, so the value equals the blend weight: 0.1 s of 0.2 s is
    // 0.5. The update that starts the transition adds no progress.
    EXPECT_NEAR(animator->GetFloat("Blend"), 0.5f, 1e-4f);
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1.0f);
}

TEST_F(AnimatorTest, IntConditionsAndAnyStateTransitions) {
    animator->SetInteger("Level", 2);
    animator->Update(0.1f);
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Shoot");
    EXPECT_FALSE(animator->IsInTransition(0)); // zero duration
    // The any-state transition also fires from Shoot, well before Shoot's own exit time of 1.5.
    animator->SetTrigger("Hit");
    animator->Update(0.1f);
    EXPECT_EQ(Current(), "Stagger");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Stagger"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Moving"));
}

TEST_F(AnimatorTest, InterruptibleBlendsHandOverToTheNextTransition) {
    const char* text =
        R"({"parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Duck", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "A", "behaviours": [{"type": "Logger", "label": "a"}],
         "transitions": [{"to": "B", "duration": 1, "interruption": "Destination", "conditions": [{"parameter": "Go"}]}]},
        {"name": "B", "behaviours": [{"type": "Logger", "label": "b"}],
         "transitions": [{"to": "C", "duration": 0.2, "conditions": [{"parameter": "Duck"}]}]},
        {"name": "C", "behaviours": [{"type": "Logger", "label": "c"}]}]}]})";
    // The fixture's controller has not been updated yet, so no calls from Idle come before
    // "a.enter".
    animator->SetRuntimeAnimatorController(AnimatorController::Parse(text, "Interrupt.json"));
    animator->SetTrigger("Go");
    animator->Update(0.1f); // A entered, A→B starts
    animator->Update(0.1f);
    animator->SetTrigger("Duck"); // B is still blending in: B→C cuts in
    // "Destination" lets B's own transitions be checked while A→B is still under way. B becomes
    // the current state although its 1 s blend had barely begun, and a new 0.2 s blend runs from B
    // to C.
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("C"));
    Run(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
    // A logs no plain update, since its transition starts in the same update that enters it.
    const std::vector<std::string> expected = {
        "a.enter", "b.enter", "a.out",  "b.in", // blend A→B starts
        "a.out",   "b.in",                      // blending
        "a.exit",  "c.enter", "b.out",  "c.in", // B→C interrupts: A leaves, B blends out
        "b.out",   "c.in",    "b.exit", "c.update", "c.update",
    };
    EXPECT_EQ(g_calls, expected);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedOncePerName) {
    animator->SetBool("Nope", true);
    animator->SetBool("Nope", false);
    animator->SetFloat("Other", 1);
    // A write to an unknown name is dropped and a read gives 0. The two calls for "Nope" and the
    // two for "Other" make one warning per name.
    EXPECT_FLOAT_EQ(animator->GetFloat("Other"), 0.0f);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log().Contains("'Nope'"));
}

TEST_F(AnimatorTest, BadControllerFilesYieldAnEmptyController) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first text is not JSON; the rest parse as JSON but fail on their contents, so the log
    // has to give the reason and not just the file.
    const Case cases[] = {
        {"{not json", "parse error"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})", "unknown state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "missing"}]}]})", "unknown clip 'missing'"},
        {R"({"parameters": [{"name": "x", "type": "Vector"}], "layers": []})", "unknown type 'Vector'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "q"}]}]}]}]})",
         "unknown parameter 'q'"},
        {R"({"clips": {"c": {"length": -1}}, "layers": []})", "no positive length"},
    };
    for (const auto& c : cases) {
        log().Clear();
        auto controller = AnimatorController::Parse(c.text, "Animators/Broken.json");
        // A failed parse still returns an object, so callers get something to query instead of
        // null. ASSERT ends the test before the dereference below should that change.
        ASSERT_TRUE(controller);
        EXPECT_TRUE(controller->layers.empty());
        EXPECT_TRUE(log().Contains(LogLevel::Error, "Animators/Broken.json")) << c.text;
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.reason)) << c.text << " / " << log().Lines().back();
    }
    // This text is an array, not the object a controller needs. Updates then leave the actor in
    // place, and asking about layer 0 answers false.
    animator->SetRuntimeAnimatorController(AnimatorController::Parse("[]", "x.json"));
    const Vector3 before = go->transform()->position();
    Run(1.0f);
    EXPECT_EQ(go->transform()->position(), before);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(AnimatorController::Load("NoSuchController")->layers.empty());
}

// A damaged number in a clip (infinite once read as a float, or simply absurd) would carry the body out
// of the world without a word: the file is refused with one error naming it.
TEST_F(AnimatorTest, ClipsWithNonFiniteOrAbsurdNumbersAreRefused) {
    struct Case {
        const char* clip;
        const char* reason;
    };
    // 1e308 fits a double but is beyond a float's maximum of about 3.4e38. 1e30 does fit a float,
    // so its case needs a size limit and not just a test for infinity. Root motion and transform
    // values share the reason "a curve value"; in a key pair the first number is the time and the
    // second the value.
    const Case cases[] = {
        {R"({"length": 1e308})", "a clip length"},
        {R"({"curves": {"Speed": 1e308}})", "a curve value"},
        {R"({"curves": {"Speed": [[0, 1], [0.5, -1e300]]}})", "a curve value"},
        {R"({"curves": {"Speed": [[1e308, 1]]}})", "a curve key time"},
        {R"({"rootMotion": {"velocity": [0, 0, 1e30]}})", "a curve value"},
        {R"({"transforms": {"Body": {"position": {"y": [[0, 1e308]]}}}})", "a curve value"},
        {R"({"events": [{"time": 1e308, "function": "Footstep"}]})", "an event time"},
    };
    for (const auto& c : cases) {
        log().Clear();
        const std::string text = std::string(R"({"clips": {"run": )") + c.clip +
                                 R"(}, "layers": [{"states": [{"name": "Run", "clip": "run"}]}]})";
        auto controller = AnimatorController::Parse(text, "Animators/Hero.json");
        ASSERT_TRUE(controller);
        EXPECT_TRUE(controller->layers.empty()) << c.clip;
        // The state refers to the refused clip, yet no second error about an unknown clip is
        // expected.
        EXPECT_EQ(log().Count(LogLevel::Error), 1u) << c.clip;
        EXPECT_TRUE(log().Contains(LogLevel::Error, "Animators/Hero.json: clip 'run': ")) << c.clip;
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.reason))
            << c.clip << " / " << (log().Lines().empty() ? std::string() : log().Lines().back());
    }
    // Large but sane figures still load.
    log().Clear();
    auto fine = AnimatorController::Parse(
        R"({"clips": {"run": {"length": 600, "curves": {"Speed": [[0, -720], [600, 90000]]}}},
            "layers": [{"states": [{"name": "Run", "clip": "run"}]}]})",
        "Animators/Fine.json");
    EXPECT_EQ(fine->layers.size(), 1u);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTest, ClipFilesLoadBesideControllersAndBadOnesAreReported) {
    Resources::SetAssetRoot(dataDir());
    std::filesystem::create_directories(dataDir() / "Animators/Clips");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(dataDir() / "Animators/Clips/Walk.json")
        << R"({"length": 2, "loop": true, "rootMotion": {"velocity": [0, 0, 1]}})";
    std::ofstream(dataDir() / "Animators/Clips/Bad.json") << R"({"length": "long"})";
    // A clip path is taken relative to the controller's folder and without its extension:
    // "Clips/Walk" here means Animators/Clips/Walk.json.
    std::ofstream(dataDir() / "Animators/Walker.json")
        << R"({"layers": [{"states": [{"name": "Walk", "clip": "Clips/Walk"}]}]})";
    std::ofstream(dataDir() / "Animators/Broken.json")
        << R"({"layers": [{"states": [{"name": "Walk", "clip": "Clips/Bad"}]}]})";
    auto walker = AnimatorController::Load("Walker");
    ASSERT_EQ(walker->layers.size(), 1u);
    ASSERT_TRUE(walker->layers[0].states[0].motion);
    EXPECT_FLOAT_EQ(walker->layers[0].states[0].length(), 2.0f);
    // The short name and the one with the folder lead to the same object, not to two copies with
    // equal contents.
    EXPECT_EQ(AnimatorController::Load("Animators/Walker"), walker); // cached
    auto broken = AnimatorController::Load("Broken");
    EXPECT_TRUE(broken->layers.empty());
    // The log names both the controller that was asked for and the clip file where the bad value
    // sits.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Animators/Broken.json"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Animators/Clips/Bad.json"));
    EXPECT_TRUE(AnimatorController::Load("../Walker")->layers.empty());

    // A graph missing under one root is still found under the next one.
    EXPECT_TRUE(AnimatorController::Load("Late")->layers.empty());
    const auto other = dataDir() / "other";
    std::filesystem::create_directories(other / "Animators");
    std::ofstream(other / "Animators/Late.json") << R"({"layers": [{"states": [{"name": "Idle"}]}]})";
    Resources::SetAssetRoot(other);
    EXPECT_EQ(AnimatorController::Load("Late")->layers.size(), 1u);
    // The asset root is static state and would carry over to later tests, so it is taken off this
    // test's folder.
    Resources::SetAssetRoot({});
}

TEST_F(AnimatorTest, FrameLoopDrivesAnimatorsInGameOrUnscaledTime) {
    Time::timeScale = 0.0f;
    // StepFrames runs the frame loop, so the test makes no Update call itself. Time scale 0 holds
    // the animator still until it is switched to unscaled time.
    StepFrames(3);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    StepFrames(3);
    // Idle's clip is 1 s long, so normalised time equals seconds, and the three frozen frames have
    // added nothing.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3 * kFrameDelta, 1e-4);
    // timeScale is static as well, so it is put back for the tests that follow.
    Time::timeScale = 1.0f;
}

TEST_F(AnimatorTest, DeeplyNestedFilesAreRefusedByName) {
    // A reader that recurses per bracket could run out of stack at this depth, so the text has to
    // be turned down before that.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The nesting sits in a behaviour's extra field, in a curve, and in a field that follows a
    // name containing brackets of its own.
    const std::string cases[] = {
        R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Logger", "x": )" + deep + "}]}]}]}",
        R"({"clips": {"c": {"length": 1, "curves": {"Blend": )" + deep + "}}}, \"layers\": []}",
        "{\"name\": \"[[[[\", \"x\": " + deep + "}",
    };
    for (const auto& text : cases) {
        log().Clear();
        auto controller = AnimatorController::Parse(text, "Animators/Deep.json");
        EXPECT_TRUE(controller->layers.empty());
        EXPECT_TRUE(log().Contains(LogLevel::Error, "Animators/Deep.json: nesting deeper than"));
    }
    // Brackets inside strings are text, not nesting.
    std::string error;
    EXPECT_TRUE(AnimatorController::TryParse(R"({"name": ")" + std::string(200, '[') + R"(", "layers": []})",
                                             "Brackets.json", error))
        << error;
}

TEST_F(AnimatorTest, AbsurdSpeedsReadAsZeroAndLongStepsFireAtMostTwoLoopsOfEvents) {
    struct Case {
        float speed;
        const char* state;
    };
    // The first value is 2^31, one above the largest signed 32-bit integer. NaN compares false
    // with every bound, so a plain range check can miss it.
    const Case cases[] = {
        {2147483648.0f, "Idle"},
        {1e30f, "Shoot"}, // a one-pass clip
        {std::numeric_limits<float>::infinity(), "Idle"},
        {std::numeric_limits<float>::quiet_NaN(), "Idle"},
        {-1e30f, "Idle"},
    };
    for (const auto& c : cases) {
        log().Clear();
        GameObject* actor = GameObject::Create("fast");
        auto* events = actor->AddComponent<EventReceiver>();
        auto* fast = actor->AddComponent<Animator>();
        // The new actor shares the fixture's controller object but keeps its own state and speed,
        // so the cases do not affect each other.
        fast->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
        fast->Play(c.state);
        fast->speed = c.speed;
        for (int i = 0; i < 3; ++i) fast->Update(0.1f);
        EXPECT_EQ(events->steps, 0) << c.speed;
        EXPECT_TRUE(events->said.empty()) << c.speed;
        // At speed 1 three updates would give 0.3; a time of 0 shows that the speed was read as
        // zero. One warning covers all three updates.
        EXPECT_FLOAT_EQ(fast->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << c.speed;
        EXPECT_EQ(log().Count(LogLevel::Warning), 1u) << c.speed;
        Object::DestroyImmediate(actor);
    }
    // A long but playable step: Idle loops a hundred times, events of the last two fire.
    animator->speed = 1.0f;
    animator->Rebind();
    animator->Update(0.01f);
    const int before = receiver->steps;
    // From 0.01 to 100.01 s Idle passes its 0.5 s event a hundred times. The bounds accept one or
    // two calls, so the step neither floods the receiver nor loses its events altogether.
    animator->Update(100.0f);
    EXPECT_GE(receiver->steps - before, 1);
    EXPECT_LE(receiver->steps - before, 2);
}

} // namespace
} // namespace engine
