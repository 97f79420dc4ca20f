// The enemy graphs and the state behaviours on them: every decision names a known action, the
// graph walks through its states, and the thinking, attack-loop, prewarm and teleport timing.
#include <gtest/gtest.h>

#include <string>

#include "game/combat/enemies/EnemyBasicAttack.h"
#include "game/combat/enemies/EnemyMakeDecision.h"
#include "game/combat/enemies/EnemyPrewarmAttack.h"
#include "game/combat/enemies/EnemyTeleport.h"
#include "game/combat/enemies/Zombie.h"
#include "game/missions/EnemyTuning.h"
#include "tests/combat/EnemyFixture.h"

#include "engine/core/Time.h"

namespace Grimward {
namespace {

// Drives one behaviour by hand: `info.normalizedTime` is the state's clock.
struct Driven {
    Animator* animator;
    AnimatorStateInfo info;
    // The three calls pass layer 0 and a controller made from the same animator, so a behaviour
    // can set triggers on a real graph while the test decides when each callback comes.
    void Enter(StateMachineBehaviour& b) { b.OnStateEnter(*animator, info, 0, {animator}); }
    void Update(StateMachineBehaviour& b) { b.OnStateUpdate(*animator, info, 0, {animator}); }
    void Exit(StateMachineBehaviour& b) { b.OnStateExit(*animator, info, 0, {animator}); }
};

// A behaviour bound to an enemy without a graph around it.
template <class B> struct Bound : B {
    // No graph sets the owner here, so it has to be in place before the first Enter. The `this->`
    // is required because the member belongs to a base that depends on the template parameter.
    explicit Bound(Enemy* enemy) { this->m_MonoBehaviour = enemy; }
};

// A name must be found in two places, the enemy's own action table and the states of its animator
// graph. An entry in just one of them would be a choice that cannot be carried through.
TEST_F(EnemyTest, EveryDecisionListNamesKnownActionsWithAStateToGoTo) {
    for (const EnemyTuning& tuning : EnemyTuning::all()) {
        const std::string name = tuning.templateName;
        SCOPED_TRACE(name);
        Enemy* enemy = Spawn(name, 10.0f);
        ASSERT_NE(enemy, nullptr);
        const auto deciders = enemy->animator->GetBehaviours<EnemyMakeDecision>();
        if (name == "Legionnaire") {
            EXPECT_TRUE(deciders.empty()) << "its code machine decides";
            continue;
        }
        ASSERT_FALSE(deciders.empty());
        for (EnemyMakeDecision* decider : deciders) {
            EXPECT_FALSE(decider->Actions.empty());
            for (const std::string& action : decider->Actions) {
                EXPECT_TRUE(enemy->actions.count(action)) << action;
                EXPECT_TRUE(enemy->animator->HasState(action)) << action;
            }
        }
    }
}

// Lands one hit from inside a frame, where the battle's hits arrive.
class HitOnce : public Behaviour {
public:
    // An empty target leaves the component idle. Update clears it after the hit, so setting it
    // once gives one hit however many frames follow.
    Ref<Damageable> target;
    Damage damage;

protected:
    void Update() override {
        if (target) target->TakeDamage(damage);
        target = nullptr;
    }
};

// The steps build on one another: each hit lands in the state the previous step left, so changing
// one wait shifts all the checks after it.
TEST_F(EnemyTest, GraphWaitsThinksStaggersFallsGetsUpAndDies) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 10.0f);
    // Teleports and random staggers are switched off so that chance cannot lead the graph away
    // from the expected states.
    zombie->teleportDisabled = true;
    zombie->staggerChance = 0;
    // Asks the animator anew on each call, because a stored state info would keep describing the
    // old moment.
    auto current = [zombie] { return zombie->animator->GetCurrentAnimatorStateInfo(0); };
    StepFrames(10);
    EXPECT_TRUE(current().IsName("Wait"));
    zombie->StartCombat();
    StepFrames(10);
    EXPECT_FALSE(current().IsName("Wait"));

    // At a chance of 1 the stagger is certain, and one point of damage is small enough to leave
    // the zombie alive for the later steps.
    zombie->staggerChance = 1;
    auto* hitter = GameObject::Create("Hitter")->AddComponent<HitOnce>();
    hitter->target = zombie->damageable.get();
    hitter->damage = Damage(1);
    StepFrames(3);
    EXPECT_TRUE(current().IsName("Hit"));
    StepSeconds(0.6);
    EXPECT_FALSE(current().IsName("Hit")) << "back to thinking after the stagger";

    // Without staggers the melee hit can only lead to the knockdown. The zombie is still down
    // after 0.5 s and is getting up by 2.2 s.
    zombie->staggerChance = 0;
    zombie->damageable->TakeDamage(Melee(1));
    StepSeconds(0.5);
    EXPECT_TRUE(current().IsName("KnockedDown"));
    StepSeconds(1.7);
    EXPECT_TRUE(current().IsName("GetUp"));

    // The killing blow lands while the zombie is getting up, so death must be reachable from that
    // state too.
    zombie->damageable->TakeDamage(Damage(1e6f));
    StepSeconds(2.0);
    EXPECT_TRUE(current().IsName("Dead"));
    StepSeconds(3.0);
    EXPECT_TRUE(current().IsName("Dead")) << "death is final";
}

TEST_F(EnemyTest, ThinkingWaitsAfterEntryAndDecidesOnce) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 10.0f);
    zombie->teleportDisabled = true;
    // This decider is separate from those in the zombie's graph. StartCombat is not called, so
    // that graph keeps waiting and the Walk trigger is left for the test to read.
    Bound<EnemyMakeDecision> think(zombie);
    think.Actions = {"Walk"};
    Driven d{zombie->animator.get(), {}};
    d.Enter(think);
    const float entered = Time::time;
    // The limit of one second turns a decider that never decides into a failed assertion instead
    // of an endless loop.
    while (!think.isDecisionMade() && Time::time < entered + 1.0f) {
        d.Update(think);
        // No frame is stepped once the decision is made, so Time::time still holds the moment it
        // was taken.
        if (!think.isDecisionMade()) StepFrames(1);
    }
    ASSERT_TRUE(think.isDecisionMade());
    EXPECT_GE(Time::time - entered, 0.1f);
    EXPECT_TRUE(zombie->animator->GetBool("Walk"));
    // Clearing the trigger makes a second decision visible, as it would set Walk again during the
    // ten frames below.
    zombie->animator->ResetTrigger("Walk");
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        d.Update(think);
    }
    EXPECT_FALSE(zombie->animator->GetBool("Walk")) << "one decision per entry";
}

// Counts BasicAttack calls.
class CountingZombie : public Zombie {
public:
    int attacks = 0;
    // Reports success without striking, so the count depends only on how often the behaviour asks.
    bool BasicAttack() override {
        ++attacks;
        return true;
    }
};

TEST_F(EnemyTest, LoopingAttackStrikesOncePerLoopPastItsMiddle) {
    GameObject* go = GameObject::Create("Counter");
    auto* enemy = go->AddComponent<CountingZombie>();
    Bound<EnemyBasicAttack> attack(enemy);
    // The counting enemy is a bare component without a graph, so the animator is borrowed from a
    // zombie of the usual template.
    Driven d{Spawn("EnemyZombie", 10.0f)->animator.get(), {}};
    d.Enter(attack);
    // The whole part of the clock is the loop and the fraction the place in it. Several updates
    // fall past the middle of each loop, yet each loop may strike once. Stopping at 1.8 keeps a
    // third loop out.
    for (float n = 0.0f; n <= 1.8f; n += 0.05f) {
        d.info.normalizedTime = n;
        d.Update(attack);
    }
    EXPECT_EQ(enemy->attacks, 2) << "in loop 0 past 0.5 and in loop 1 past 1.5";
}

TEST_F(EnemyTest, InPlaceTeleportStaysWithinItsSquare) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 10.0f);
    Bound<EnemyTeleport> teleport(zombie);
    teleport.inPlace = true;
    teleport.teleportDistance = 3.0f;
    Driven d{zombie->animator.get(), {}};
    // Taken before the first jump, since all forty are measured from here. Jumps that started from
    // the previous landing spot would soon drift out of the square.
    const Vector3 home = zombie->transform()->position();
    for (int i = 0; i < 40; ++i) {
        d.Enter(teleport);
        const Vector3 p = zombie->transform()->position();
        EXPECT_LE(std::abs(p.x - home.x), 3.0f);
        EXPECT_LE(std::abs(p.z - home.z), 3.0f);
    }

    // Towards the hero: never inside the weapon's range, and not at all when already in it.
    Bound<EnemyTeleport> towards(zombie);
    towards.teleportDistance = 4.0f;
    // The random jumps left the zombie off the axis, so it is put back straight in front of the
    // hero. From 10 a jump of 4 ends at 6, and from 3 it would pass the hero, so the weapon's
    // range of 1.9 stops it.
    Place(zombie, 10.0f);
    d.Enter(towards);
    EXPECT_NEAR(zombie->distanceToHero(), 6.0f, 1e-3f);
    Place(zombie, 3.0f);
    d.Enter(towards);
    EXPECT_NEAR(zombie->distanceToHero(), 1.9f, 1e-3f) << "stops at the weapon's range";
    d.Enter(towards);
    EXPECT_NEAR(zombie->distanceToHero(), 1.9f, 1e-3f);
}

TEST_F(EnemyTest, PrewarmAttackLocksDecisionsAndFreezesBeforeTheShot) {
    auto* soldier = Spawn("EnemySoldierMiniGunner", 10.0f);
    soldier->weapon->prewarmTime = 0.5f;
    soldier->weapon->shootingTime = 0.5f;
    soldier->rootMotion->Init(0, 2);
    soldier->weapon->fireRate = 2.0f; // one shot in the window
    Bound<EnemyPrewarmAttack> prewarm(soldier);
    prewarm.freezeBeforeShoot = 0.2f;
    Driven d{soldier->animator.get(), {}};
    StepFrames(1);
    d.Enter(prewarm);
    EXPECT_TRUE(soldier->decisionMakingLocked);
    d.Update(prewarm); // fires: prewarm 0.5 s, then 0.5 s of shooting
    // Read in the same frame as the shot, so the times below are exact: the freeze starts at 0.5 -
    // 0.2 = 0.3 s and ends at 0.5 + 0.5 = 1.0 s after it.
    const float fired = Time::time;
    EXPECT_FLOAT_EQ(prewarm.m_freezeStartTime, fired + 0.3f);
    EXPECT_FLOAT_EQ(prewarm.m_freezeEndTime, fired + 1.0f);

    // The hero moves sideways: the soldier follows until the freeze, then holds its aim.
    hero->transform()->SetPosition(Vector3(8, 0, -10));
    soldier->rootMotion->SetLookDirection(Vector3(0, 0, 1));
    // By 0.5 s the freeze that began at 0.3 s is in force, so the rotation read next is the held
    // one.
    while (Time::time < fired + 0.5f) {
        StepFrames(1);
        d.Update(prewarm);
    }
    const Quaternion aimed = soldier->rootMotion->targetRotation();
    // Ends a little before 1.0 s so that the last frame does not step past the end of the freeze,
    // where the aim may move again.
    while (Time::time < fired + 0.95f) {
        StepFrames(1);
        d.Update(prewarm);
        EXPECT_EQ(soldier->rootMotion->targetRotation(), aimed) << "frozen before and during the shot";
    }
    // Update itself releases the lock once the shooting time is over. The Exit below must then
    // leave it released.
    while (Time::time < fired + 1.1f) {
        StepFrames(1);
        d.Update(prewarm);
    }
    EXPECT_FALSE(soldier->decisionMakingLocked) << "the shooting ended";
    d.Exit(prewarm);
    EXPECT_FALSE(soldier->decisionMakingLocked);
}

} // namespace
} // namespace Grimward
