/*
 * Runs a small three-state animator graph whose state behaviours log their phase callbacks, and
 * checks which phases a state goes through when it is blended in, settled, left, or interrupted
 * halfway. The fixture builds the actor, binds the behaviours to an owner, lets the default state
 * settle and empties the log. A test then sets triggers, steps frames and reads the log back state
 * by state. The last tests leave the log aside and count for how many frames the timed trigger and
 * bool helpers keep a parameter set.
 */
#include "tests/support/TestEnv.h"

#include "game/combat/hero/AnimatorExtension.h"
#include "game/combat/hero/AnimatorStateIndicator.h"
#include "game/combat/hero/SceneLinkedSMB.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

using namespace Grimward;

namespace {

// Adds nothing to Behaviour: it serves as the owner type the recorders are bound to and as the
// runner handed to the timed trigger helpers.
class PhaseOwner : public Behaviour {};

// One log shared by the recorders of the three states, so it keeps the order of events between
// states as well. It outlives a test, which is why SetUp clears it.
std::vector<std::string>& Phases() {
    static std::vector<std::string> phases;
    return phases;
}

// Records every phase it sees, tagged with its state's name.
class PhaseRecorder : public SceneLinkedSMB<PhaseOwner> {
public:
    // Read from the "tag" field beside the behaviour's type in the graph, so one class can serve
    // three states and still log "A.exit" apart from "B.exit".
    std::string tag;
    int started = 0;
    void LoadFields(const BehaviourFields& fields) override { tag = fields.GetString("tag"); }

protected:
    void OnStart(Animator&) override { ++started; }
    void Note(const char* phase) { Phases().push_back(tag + "." + phase); }
    void OnSLStateEnter(Animator&, const AnimatorStateInfo&, int) override { Note("enter"); }
    void OnSLTransitionToStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Note("blendIn"); }
    void OnSLStatePostEnter(Animator&, const AnimatorStateInfo&, int) override { Note("postEnter"); }
    void OnSLStateNoTransitionUpdate(Animator&, const AnimatorStateInfo&, int) override { Note("steady"); }
    void OnSLStatePreExit(Animator&, const AnimatorStateInfo&, int) override { Note("preExit"); }
    void OnSLTransitionFromStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        Note("blendOut");
    }
    void OnSLStateExit(Animator&, const AnimatorStateInfo&, int) override { Note("exit"); }
};

// A: default; B entered from A on "GoB" with a 0.2 s blend; C interrupts a blend into B on "GoC"
// (destination interruption); B goes back to A on "GoA".
constexpr const char* kGraph = R"({
  "name": "Phases",
  "parameters": [{"name": "GoB", "type": "Trigger"}, {"name": "GoC", "type": "Trigger"},
                 {"name": "GoA", "type": "Trigger"}, {"name": "T", "type": "Trigger"},
                 {"name": "Flag", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "A", "states": [
    {"name": "A", "behaviours": [{"type": "PhaseRecorder", "tag": "A"}],
     "transitions": [{"to": "B", "duration": 0.2, "interruption": "Destination",
                      "conditions": [{"parameter": "GoB"}]}]},
    {"name": "B", "behaviours": [{"type": "PhaseRecorder", "tag": "B"},
                                 {"type": "AnimatorStateIndicator", "boolName": "Flag"}],
     "transitions": [{"to": "C", "duration": 0.1, "conditions": [{"parameter": "GoC"}]},
                     {"to": "A", "duration": 0.1, "conditions": [{"parameter": "GoA"}]}]},
    {"name": "C", "behaviours": [{"type": "PhaseRecorder", "tag": "C"}]}
  ]}]
})";

class SceneLinkedSMBTest : public EngineTest {
protected:
    // The behaviour types are registered under the names the graph uses before the graph is
    // parsed, and Initialise comes after the controller is set, since it binds the behaviours the
    // animator then holds.
    void SetUp() override {
        EngineTest::SetUp();
        StateMachineBehaviour::Register<PhaseRecorder>("PhaseRecorder");
        StateMachineBehaviour::Register<AnimatorStateIndicator>("AnimatorStateIndicator");
        Phases().clear();
        go = GameObject::Create("Actor");
        owner = go->AddComponent<PhaseOwner>();
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(AnimatorController::Parse(kGraph, "Phases"));
        SceneLinkedSMB<PhaseOwner>::Initialise(animator, owner);
        StepFrames(3); // A entered and settled
        // Drops what A logged while settling, so a test sees just the phases it causes itself.
        Phases().clear();
    }
    // Phases of one state, in order, with repeats of steady frames collapsed.
    static std::vector<std::string> Of(const std::string& tag) {
        // The prefix is matched at position 0, and repeats are compared after other states are
        // filtered out: B.blendIn, A.blendOut, B.blendIn gives a single B.blendIn. Counting frames
        // therefore needs the raw log.
        std::vector<std::string> out;
        for (const auto& p : Phases())
            if (p.rfind(tag + ".", 0) == 0 && (out.empty() || out.back() != p)) out.push_back(p);
        return out;
    }
    GameObject* go = nullptr;
    PhaseOwner* owner = nullptr;
    Animator* animator = nullptr;
};

using V = std::vector<std::string>;

TEST_F(SceneLinkedSMBTest, InitialiseBindsEveryBehaviourAndCallsOnStart) {
    const auto behaviours = animator->GetBehaviours<PhaseRecorder>();
    // One recorder for each of A, B and C; the AnimatorStateIndicator on B is of another type and
    // does not count.
    ASSERT_EQ(behaviours.size(), 3u);
    for (auto* b : behaviours) {
        EXPECT_EQ(b->owner(), owner);
        EXPECT_EQ(b->started, 1);
    }
}

TEST_F(SceneLinkedSMBTest, PhasesAcrossABlendInAndOut) {
    animator->SetTrigger("GoB");
    StepFrames(12); // 0.2 s blend at 30 fps, then settled
    EXPECT_EQ(Of("B"), (V{"B.enter", "B.blendIn", "B.postEnter", "B.steady"}));
    EXPECT_EQ(Of("A"), (V{"A.preExit", "A.blendOut", "A.exit"}));
    // Counted in the raw log, as Of() would collapse the repeats. 0.2 s at 30 fps is 6 frames,
    // with one frame of slack either way.
    int blendIn = 0;
    for (const auto& p : Phases()) blendIn += p == "B.blendIn";
    EXPECT_GE(blendIn, 5);
    EXPECT_LE(blendIn, 7);

    Phases().clear();
    animator->SetTrigger("GoA");
    // The way back blends for 0.1 s, about 3 frames, so 8 frames also show A steady again.
    StepFrames(8);
    EXPECT_EQ(Of("B"), (V{"B.preExit", "B.blendOut", "B.exit"}));
    // Re-entered A settles again: both flags were reset.
    EXPECT_EQ(Of("A"), (V{"A.enter", "A.blendIn", "A.postEnter", "A.steady"}));
}

TEST_F(SceneLinkedSMBTest, StateLeftDuringItsBlendInGetsOnlyEnterBlendAndExit) {
    animator->SetTrigger("GoB");
    // Two frames into a blend of six, so B has not settled when GoC arrives. The "Destination"
    // interruption lets B's own transition to C cut in, and B then never logs postEnter, steady or
    // preExit.
    StepFrames(2);
    animator->SetTrigger("GoC");
    StepFrames(10);
    EXPECT_EQ(Of("B"), (V{"B.enter", "B.blendIn", "B.blendOut", "B.exit"}));
    EXPECT_EQ(Of("C"), (V{"C.enter", "C.blendIn", "C.postEnter", "C.steady"}));
}

TEST_F(SceneLinkedSMBTest, IndicatorHoldsItsBoolOnlyWhileTheStateIsSettled) {
    animator->SetTrigger("GoB");
    StepFrames(3);
    EXPECT_FALSE(animator->GetBool("Flag")) << "still blending in";
    // Nine frames since the trigger, past the six of the blend.
    StepFrames(6);
    EXPECT_TRUE(animator->GetBool("Flag"));
    animator->SetTrigger("GoA");
    StepFrames(1);
    EXPECT_FALSE(animator->GetBool("Flag")) << "blending out";

    StepFrames(6);
    animator->SetTrigger("GoB");
    StepFrames(2);
    animator->SetTrigger("GoC"); // B is left before it settles
    // Checked after each frame, because a flag raised for a single frame would go unnoticed in one
    // check at the end.
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        EXPECT_FALSE(animator->GetBool("Flag"));
    }
}

TEST_F(SceneLinkedSMBTest, TriggersHeldForOneAndTwoFrames) {
    struct Case {
        void (*set)(Animator*, std::string_view, Behaviour*);
        int framesReadable;
    };
    const Case cases[] = {{&AnimatorExtension::SetTriggerOneFrame, 1},
                          {&AnimatorExtension::SetTriggerTwoFrames, 2}};
    for (const auto& c : cases) {
        // No transition in the graph has T as a condition, so nothing but the helper's own reset
        // can clear it.
        c.set(animator, "T", owner);
        int readable = 0;
        for (int frame = 0; frame < 4; ++frame) {
            // Adds 1 for a frame in which the trigger still reads as set: 1, 0, 0, 0 for the first
            // helper and 1, 1, 0, 0 for the second.
            readable += animator->GetBool("T");
            StepFrames(1);
        }
        // Read at the start of each frame: set now, reset before frame 1 (or 2).
        EXPECT_EQ(readable, c.framesReadable);
    }
    AnimatorExtension::SetBoolOneFrame(animator, "Flag", owner);
    EXPECT_TRUE(animator->GetBool("Flag"));
    StepFrames(1);
    EXPECT_FALSE(animator->GetBool("Flag"));
}

TEST_F(SceneLinkedSMBTest, TriggerStaysSetWhenItsRunnerGoesAwayFirst) {
    GameObject* runnerObject = GameObject::Create("Runner");
    auto* runner = runnerObject->AddComponent<PhaseOwner>();
    AnimatorExtension::SetTriggerTwoFrames(animator, "T", runner);
    // Switched off before a single frame has passed, so the reset that would come after two frames
    // never runs and T is still set after four.
    runnerObject->SetActive(false);
    StepFrames(4);
    EXPECT_TRUE(animator->GetBool("T"));
}

} // namespace
