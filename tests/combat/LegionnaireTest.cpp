// The code state machine and the Legionnaire it drives: the charge-shoot-grenade cycle, the shield,
// per-Legionnaire state, and the stop at death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/weapons/GrenadeLauncher.h"
#include "game/combat/enemies/Legionnaire.h"
#include "game/combat/enemies/StateMachine.h"
#include "tests/combat/EnemyFixture.h"

#include "engine/core/Time.h"

namespace Grimward {
namespace {

using FiniteStateMashine::State;
using FiniteStateMashine::StateMachine;

// One log shared by all states of a machine, so the order of calls between two different states
// can be read from a single list.
struct Owner {
    std::vector<std::string> calls;
};

// A state that does nothing but write down its calls. The trigger is read inside UpdateState
// because that is the one moment it can be seen: once Update returns, the machine has already
// dropped it.
struct Recorder : State<Owner> {
    std::string name;
    bool sawJump = false;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void EnterState(StateMachine<Owner>&, Owner& o) override { o.calls.push_back("enter " + name); }
    void ExitState(StateMachine<Owner>&, Owner& o) override { o.calls.push_back("exit " + name); }
    void UpdateState(StateMachine<Owner>& m, Owner& o) override {
        o.calls.push_back("update " + name);
        sawJump = m.GetTrigger("Jump");
    }
};

TEST(StateMachine, ChangesStatesAndHoldsTriggersForOneUpdate) {
    Owner owner;
    StateMachine<Owner> machine(&owner);
    Recorder a("a"), b("b");
    machine.Update(); // no state: nothing runs
    machine.ChangeState(&a);
    machine.ChangeState(&a); // the current state again: neither exit nor entry
    machine.ChangeState(&b);
    // Three changes leave three entries: the repeated change to `a` adds nothing, and `a` is left
    // before `b` is entered.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    EXPECT_EQ(machine.currentState(), &b);

    machine.SetTrigger("Jump");
    machine.Update();
    EXPECT_TRUE(b.sawJump);
    machine.Update();
    EXPECT_FALSE(b.sawJump) << "a trigger is seen by the next update only";

    machine.SetBool("Run", true);
    machine.SetBool("Run", true);
    // Setting the same flag twice must overwrite the entry, not add a second one that could later
    // disagree with the first.
    EXPECT_EQ(machine.bools.size(), 1u);
    EXPECT_TRUE(machine.GetBool("Run"));
    machine.SetBool("Run", false);
    EXPECT_FALSE(machine.GetBool("Run"));
    machine.SetTrigger("Jump");
    // Drops a trigger that no update has seen yet, so it cannot leak into the next state.
    machine.ResetTriggers();
    EXPECT_FALSE(machine.GetTrigger("Jump"));
}

// Spawns a Legionnaire at a chosen distance and steps game time until it reaches a given state or
// moment. The times in the tests are absolute, so they count on a clock that starts near zero in
// SetUp.
class LegionnaireTest : public EnemyTest {
protected:
    Legionnaire* SpawnLegionnaire(float distance) {
        auto* l = Spawn<Legionnaire>("Legionnaire", distance);
        EXPECT_NE(l, nullptr);
        if (!l) return nullptr;
        // Staggering is a matter of chance and would break into the cycle; at zero, the timing
        // depends on the state machine alone.
        l->staggerChance = 0;
        l->StartCombat();
        return l;
    }
    // Steps until the Legionnaire charges (a grenade's pause may delay it a second); false by `until`.
    bool StepToCharge(Legionnaire* l, float until) {
        while (StateOf(l) != &l->chargeState && Time::time < until) StepFrames(1);
        // The loop above ends either on the charge or on the time limit, so the state is read once
        // more to tell the two apart.
        return StateOf(l) == &l->chargeState;
    }
    // Steps until game time passes `t`.
    static void StepTo(float t) {
        while (Time::time < t) StepFrames(1);
    }
    FiniteStateMashine::State<Legionnaire>* StateOf(Legionnaire* l) {
        // The machine is gone once the Legionnaire has died. Null then compares unequal to every
        // state, so callers need no check of their own.
        return l->stateMachine ? l->stateMachine->currentState() : nullptr;
    }
};

TEST_F(LegionnaireTest, ShootsUpCloseAndHoldsFireAtMiddleDistance) {
    struct Case {
        float distance;
        bool shoots;
    };
    for (const Case c : {Case{5.0f, true}, Case{7.0f, false}}) {
        SCOPED_TRACE(c.distance);
        // Both cases need the clock at its start and no Legionnaire left from the case before, so
        // the fixture is rebuilt inside the loop. Without this, the second case would run past the
        // first charge at ten seconds.
        TearDown();
        SetUp();
        auto* l = SpawnLegionnaire(c.distance);
        l->speed = 0; // holds its ground
        int shots = 0;
        float lastFire = l->weapon->nextFireTime;
        for (int i = 0; i < 30 * 8; ++i) { // 8 s, all before the first charge
            StepFrames(1);
            // A shot pushes the weapon's next fire time on, so a change in that value counts as
            // one shot. This needs no bullet or hit to be observed.
            if (l->weapon->nextFireTime != lastFire) ++shots, lastFire = l->weapon->nextFireTime;
            // Both distances are too short for a grenade, so holding fire at 7 must not turn into
            // a throw.
            EXPECT_NE(StateOf(l), &l->throwGrenadeState);
        }
        if (c.shoots)
            EXPECT_GE(shots, 5) << "once a second or so";
        else
            EXPECT_EQ(shots, 0);
    }
}

TEST_F(LegionnaireTest, ThrowsGrenadesFromAfar) {
    auto* l = SpawnLegionnaire(15.0f);
    bool threw = false;
    for (int i = 0; i < 30 * 3 && !threw; ++i) {
        StepFrames(1);
        // Looked at after each frame, since the throw is a passing state that could be over by the
        // end of the three seconds.
        threw = StateOf(l) == &l->throwGrenadeState;
    }
    EXPECT_TRUE(threw);
}

TEST_F(LegionnaireTest, ChargesEveryTenSecondsOnlyThenCanBeHurt) {
    auto* l = SpawnLegionnaire(20.0f);
    const float maxHealth = l->damageable->maxHealth();
    l->damageable->TakeDamage(Damage(10)); // never charged yet: the shield is not raised
    EXPECT_FLOAT_EQ(l->damageable->health(), maxHealth - 10);

    // The first charge is due at ten seconds. 9.9 shows it does not come early, and the wait until
    // 11.5 leaves room for a grenade thrown just before.
    StepTo(9.9f);
    EXPECT_NE(StateOf(l), &l->chargeState);
    ASSERT_TRUE(StepToCharge(l, 11.5f));
    EXPECT_GT(l->idleState.lastChargeTime, 10.0f);
    EXPECT_FALSE(l->shield->activeSelf());
    const float z = l->transform()->position().z;
    StepSeconds(1.0);
    // The Legionnaire starts on the negative side of z and faces the hero at the origin, so
    // running forward makes z grow by its speed in one second, give or take half a unit.
    EXPECT_NEAR(l->transform()->position().z - z, l->speed * 1.0f, 0.5f) << "runs along its facing";
    l->damageable->TakeDamage(Damage(10));
    // The two hits of 10 so far add up: one before the shield was first raised, one while the
    // charge keeps it lowered.
    EXPECT_FLOAT_EQ(l->damageable->health(), maxHealth - 20) << "hurt while charging";

    StepTo(l->chargeState.exitTime + 0.1f);
    EXPECT_NE(StateOf(l), &l->chargeState);
    EXPECT_TRUE(l->shield->activeSelf());
    int hits = 0;
    // Added after the first two hits, so it counts only the one that the shield stops. Health must
    // stay at maximum minus 20 while the hit still reaches the listeners, which may need to react
    // to it.
    l->damageable->onTakeDamage.Add([&hits](Damage) { ++hits; });
    l->damageable->TakeDamage(Damage(10));
    EXPECT_FLOAT_EQ(l->damageable->health(), maxHealth - 20) << "the shield holds between charges";
    EXPECT_EQ(hits, 1) << "but the hit is still reported";

    const float lastCharge = l->idleState.lastChargeTime;
    // The ten seconds run from the start of the last charge, not from its end, so the time spent
    // charging is part of the wait.
    StepTo(lastCharge + 9.9f);
    EXPECT_NE(StateOf(l), &l->chargeState);
    EXPECT_TRUE(StepToCharge(l, lastCharge + 11.5f)) << "the next charge, ten seconds after the last";
}

TEST_F(LegionnaireTest, ChargeStopsAtTheHerosBody) {
    auto* l = SpawnLegionnaire(12.0f);
    ASSERT_TRUE(l && l->rootMotion);
    l->speed = 6;
    // Six seconds at speed 6 would cover 36 units, three times the distance to the hero, so only
    // his body can stop the run. Both values are set before the charge begins.
    l->chargeState.duration = 6; // far enough to run the hero over
    ASSERT_TRUE(StepToCharge(l, 11.5f));
    StepTo(l->chargeState.exitTime);
    const Vector3 at = l->transform()->position();
    EXPECT_LT(at.z, 0) << "ran through the hero";
    // Height is left out, so this is the distance on the ground to the hero at the origin; it may
    // not drop below the radius of the charging body.
    EXPECT_GE(Vector3::Distance(Vector3(at.x, 0, at.z), Vector3::zero), l->rootMotion->bodyRadius())
        << "ran into the hero";
}

TEST_F(LegionnaireTest, EachLegionnaireKeepsItsOwnClock) {
    auto* first = SpawnLegionnaire(20.0f);
    ASSERT_TRUE(StepToCharge(first, 11.5f));
    const float firstExit = first->chargeState.exitTime;
    StepTo(12.0f);
    // The clock is already past ten when the second one appears, so it charges soon after, while
    // the first is still in its own charge. With a clock shared between them, its entry would move
    // the first one's exit time.
    auto* second = SpawnLegionnaire(22.0f);
    ASSERT_TRUE(StepToCharge(second, 13.5f));
    ASSERT_EQ(StateOf(first), &first->chargeState);
    EXPECT_FLOAT_EQ(first->chargeState.exitTime, firstExit) << "the second charge moved the first's exit";
    EXPECT_GT(second->chargeState.exitTime, firstExit);
    EXPECT_NE(first->idleState.lastChargeTime, second->idleState.lastChargeTime);
}

TEST_F(LegionnaireTest, DeadLegionnaireStopsShootingChargingAndThrowing) {
    struct Case {
        const char* what;
        bool initialised;
    };
    for (const Case c : {Case{"set up by the director", true}, Case{"started in an arena", false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* l = Spawn<Legionnaire>("Legionnaire", 5.0f, c.initialised);
        l->StartCombat();
        StepSeconds(1.5);
        // At 1.5 seconds there has been no charge yet, so the shield is not raised and a single
        // huge hit gets through to kill.
        l->damageable->TakeDamage(Damage(1e6f));
        StepFrames(1);
        // Dropping the machine is what ends the cycle: with no state left to update, nothing can
        // shoot, charge or throw.
        EXPECT_EQ(l->stateMachine, nullptr);
        const float lastFire = l->weapon->nextFireTime;
        const Vector3 at = l->transform()->position();
        StepSeconds(12.0); // past a charge time, at shooting distance
        EXPECT_EQ(l->weapon->nextFireTime, lastFire);
        // The limit lets the body shift a little as it falls, but a charge would carry it much
        // further.
        EXPECT_LT(Vector3::Distance(l->transform()->position(), at), 0.5f);
        EXPECT_TRUE(l->animator->GetBool("Dead"));
    }
}

} // namespace
} // namespace Grimward

namespace Grimward {
namespace {

// A body whose graph is one state carrying `behaviour`, over the three bools the states work on.
Animator* AnimatedLegionnaire(const std::string& behaviour) {
    GameObject* go = GameObject::Create("AnimatedLegionnaire");
    auto* animator = go->AddComponent<Animator>();
    // The behaviour's JSON is placed inside the array of a single default state. The graph has no
    // transitions, so a raised bool does not move the animator on, and the tests can read what the
    // behaviour did to it.
    animator->SetRuntimeAnimatorController(AnimatorController::Parse(
        R"({"name":"L","parameters":[{"name":"Charge","type":"Bool"},{"name":"Shoot","type":"Bool"},
            {"name":"ThrowGrenade","type":"Bool"}],
            "layers":[{"name":"Base","defaultState":"S","states":[{"name":"S","behaviours":[)" +
            behaviour + "]}]}]}",
        "L"));
    return animator;
}

// The animator-driven variant: the idle state raises "Shoot" up close, "Charge" after 3 to 7 s.
TEST_F(LegionnaireTest, AnimatorStatesRaiseTheirBools) {
    struct Case {
        float distance;
        const char* raisedAtOnce; // "" when nothing is raised before the charge
    };
    for (const Case c : {Case{5.0f, "Shoot"}, Case{99.0f, ""}}) {
        SCOPED_TRACE(c.distance);
        // The distance is handed to the state as a field of its JSON. The number is printed with
        // six decimals, such as 5.000000, which is still valid JSON.
        Animator* animator = AnimatedLegionnaire(R"({"type":"LegionnaireIdleState","distanceToHero":)" +
                                                 std::to_string(c.distance) + "}");
        GameObject* go = animator->gameObject();
        StepFrames(2);
        // An empty string stands for nothing raised, so the far case expects Shoot to be false by
        // the same comparison.
        EXPECT_EQ(animator->GetBool("Shoot"), std::string(c.raisedAtOnce) == "Shoot");
        EXPECT_FALSE(animator->GetBool("Charge"));
        // Longer than the largest delay of 7 seconds, so the charge is due whatever delay was
        // drawn; the two frames before it are far shorter than the smallest, 3 seconds.
        StepSeconds(7.2);
        EXPECT_TRUE(animator->GetBool("Charge"));
        Object::Destroy(go);
    }
}

// Each action state holds the bool that led to it for its waitTime, then clears that bool alone.
TEST_F(LegionnaireTest, AnimatorActionStatesClearTheirOwnBool) {
    struct Case {
        const char* type;
        // A std::string, so that comparing it with the loop's names below compares the text; two
        // plain character pointers would compare addresses.
        std::string flag;
    };
    const Case cases[] = {{"LegionnaireChargeState", "Charge"},
                          {"LegionnaireShootState", "Shoot"},
                          {"LegionnaireThrowGrenadeState", "ThrowGrenade"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Animator* animator =
            AnimatedLegionnaire(R"({"type":")" + std::string(c.type) + R"(","waitTime":0.5})");
        GameObject* go = animator->gameObject();
        // All three are raised, so a state that cleared more than its own bool would be caught.
        for (const char* b : {"Charge", "Shoot", "ThrowGrenade"}) animator->SetBool(b, true);
        StepFrames(2);
        EXPECT_TRUE(animator->GetBool(c.flag));
        // Just past the waitTime of 0.5 given above, while the check before it falls two frames
        // in, when the bool must still be held.
        StepSeconds(0.6);
        for (const char* b : {"Charge", "Shoot", "ThrowGrenade"})
            EXPECT_EQ(animator->GetBool(b), b != c.flag) << b;
        Object::Destroy(go);
    }
}

} // namespace
} // namespace Grimward
