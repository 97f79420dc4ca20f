// The enemy base and its kinds: decisions, hits, knock-down, death, and the body's root motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Map.h"
#include "game/combat/enemies/ImpHiveMind.h"
#include "game/combat/enemies/SoldierMinigun.h"
#include "game/combat/enemies/Zombie.h"
#include "game/foundation/EventManager.h"
#include "tests/combat/EnemyFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Grimward {
namespace {

using Options = std::vector<std::string>;

// The names in a list are tried in order and the first whose rule holds is returned, so the same
// dead hero gives "Eat" with one list and "Idle" with the other, where Idle stands first. An empty
// string means that no rule held.
TEST_F(EnemyTest, ZombieDecisionsByDistanceAndHeroState) {
    const Options list = {"MeleeAttack", "Eat", "Idle", "Teleport", "Walk"};
    struct Case {
        const char* what;
        float distance;
        bool heroDead, gloryKill;
        Options options;
        const char* expected;
    };
    // The boundary case needs both comparisons to be strict: at 1.9 m the zombie is neither nearer
    // than its reach nor beyond it. The pair at 2.5 m and 4 m brackets the distance at which a
    // glory kill is watched rather than walked past.
    const Case cases[] = {
        {"in reach bites", 1.0f, false, false, list, "MeleeAttack"},
        {"far walks", 10.0f, false, false, list, "Walk"},
        {"exactly at reach neither bites nor walks", 1.9f, false, false, {"MeleeAttack", "Walk"}, ""},
        {"a dead hero is eaten", 1.0f, true, false, list, "Eat"},
        {"a dead hero: the first of Idle and Eat",
         1.0f,
         true,
         false,
         {"MeleeAttack", "Walk", "Idle", "Eat"},
         "Idle"},
        {"watches a glory kill up close", 2.5f, false, true, {"Idle", "Walk"}, "Idle"},
        {"walks past a far glory kill", 4.0f, false, true, {"Idle", "Walk"}, "Walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so the loop tears down first and then builds a
        // new scene. Without this, a hero killed in one case would still be dead in the next. The
        // framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        auto* zombie = Spawn<Zombie>("EnemyZombie", c.distance);
        ASSERT_NE(zombie, nullptr);
        // Guards the table above: if the prefab's range changed, the 1.9 m case would no longer
        // sit on the boundary, and this stops the test with a clear cause.
        ASSERT_FLOAT_EQ(zombie->weapon->range, 1.9f);
        // Teleport is drawn by chance and stands before Walk in the list, so at 10 m it would
        // sometimes win and make the "far walks" case random.
        zombie->teleportDisabled = true;
        if (c.heroDead) KillHero();
        SetGloryKill(c.gloryKill);
        EXPECT_EQ(Decide(zombie, c.options), c.expected);
    }
}

TEST_F(EnemyTest, ZombieWithoutHeroHasNoTargetToIdleOrWalkTo) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 5.0f, false);
    zombie->teleportDisabled = true;
    zombie->StartCombat();
    // Infinity is greater than any reach, so a distance check alone would let Walk through. The
    // empty decision below shows that Walk also needs a hero.
    EXPECT_EQ(zombie->distanceToHero(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Decide(zombie, {"MeleeAttack", "Eat", "Idle", "Walk"}), "");
}

TEST_F(EnemyTest, ZombieTeleportsOnlyTowardsALivingFarHero) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 10.0f);
    int teleports = 0;
    // The comparison adds 1 or 0. At 20 % the mean is 80 of 400 with a standard deviation of 8, so
    // the limits of 50 and 110 lie almost four deviations out.
    for (int i = 0; i < 400; ++i) teleports += Decide(zombie, {"Teleport"}) == "Teleport";
    EXPECT_GT(teleports, 50); // a 20 % chance each time
    EXPECT_LT(teleports, 110);
    // Up close the chance must be zero, not merely small: if the 20 % still applied, fifty
    // refusals in a row would come up about once in 70,000 runs.
    Place(zombie, 1.0f);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Decide(zombie, {"Teleport"}), "");
    zombie->teleportDisabled = true;
    Place(zombie, 10.0f);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Decide(zombie, {"Teleport"}), "");
}

// The first bite fixes the time of the zombie's first blow; every bite adds its damage.
TEST_F(EnemyTest, ZombieRecordsItsBites) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 1.0f);
    ASSERT_NE(zombie, nullptr);
    // A negative time stands for "has not struck yet", which no clock reading after the start can
    // be mistaken for.
    EXPECT_LT(zombie->firstAttackTime(), 0.0f);
    zombie->ZombieAttack();
    const float first = Time::time;
    // Moves the clock on, so that a second bite which overwrote the first time would leave a
    // different value and be noticed.
    StepSeconds(0.5);
    zombie->weapon->nextFireTime = -1.0f; // ready again
    zombie->ZombieAttack();
    EXPECT_FLOAT_EQ(zombie->firstAttackTime(), first);
    EXPECT_FLOAT_EQ(zombie->damageDealt(), 2 * zombie->weapon->damage.physical);
}

TEST_F(EnemyTest, UnknownActionIsLoggedAndSkipped) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 1.0f);
    // "Dance" has no entry among the actions. The search must go on to the next name instead of
    // ending with no decision.
    EXPECT_EQ(Decide(zombie, {"Dance", "MeleeAttack"}), "MeleeAttack");
    // The message is compared as it is logged, spelling included, so the text here and the text in
    // the enemy code have to change together.
    EXPECT_TRUE(log().Contains(
        "State decision list containns action Dance, but I can't find it in the actions dictionary."));
}

TEST_F(EnemyTest, LockedDecisionEvaluatesNothing) {
    auto* imp = Spawn<Imp>("EnemyImpFire", 10.0f);
    ASSERT_NE(imp, nullptr);
    imp->decisionMakingLocked = true;
    // An empty decision could also come from predicates that ran and refused. An unchanged
    // generator state shows in addition that no chance was drawn, so a locked enemy does not shift
    // the random sequence for others.
    const auto before = Random::state();
    EXPECT_EQ(Decide(imp, {"RangedAttack", "Walk", "Idle"}), "");
    EXPECT_EQ(Random::state(), before) << "a predicate drew a chance";
}

// With no director made, nothing refuses the attack. Within range the minigunner chooses it even
// while reloading; beyond range the weapon's state decides between Idle and no action. Walk
// precedes Idle in the list, so both results also show that Walk was turned down.
TEST_F(EnemyTest, MinigunnerAttacksWhenPermittedReadyOrNot) {
    auto* soldier = Spawn<SoldierMinigun>("EnemySoldierMiniGunner", 10.0f);
    ASSERT_NE(soldier, nullptr);
    const Options list = {"RangedAttack", "Walk", "Idle"};
    soldier->weapon->nextFireTime = Time::time + 100.0f; // reloading
    EXPECT_EQ(Decide(soldier, list), "RangedAttack");
    Place(soldier, 30.0f); // beyond its 22 m range
    EXPECT_EQ(Decide(soldier, list), "Idle");
    soldier->weapon->nextFireTime = -1.0f;
    EXPECT_EQ(Decide(soldier, list), "") << "ready, out of range and permitted: stands and thinks again";
}

TEST_F(EnemyTest, MinigunnerWalksWhenTheDirectorRefuses) {
    MakeDirector();
    auto* soldier = Spawn<SoldierMinigun>("EnemySoldierMiniGunner", 30.0f);
    director->ReducePlayerDamage(1000.0f); // the budget spent ...
    director->ReducePlayerDamage(1000.0f); // ... and passed: 30 % of requests are granted
    int walks = 0;
    // The soldier is beyond its range, so a granted request gives neither action, while a refused
    // one lets it walk. With 30 % granted, about 210 of 300 decisions should be Walk, with a
    // standard deviation near 8; the limits leave about five deviations on either side.
    for (int i = 0; i < 300; ++i) walks += Decide(soldier, {"RangedAttack", "Walk"}) == "Walk";
    EXPECT_GT(walks, 170);
    EXPECT_LT(walks, 250);
}

TEST_F(EnemyTest, ShotgunSoldierRulesBindTheVirtualPredicates) {
    // A shotgun soldier is the minigunner's base: within range but reloading it waits.
    GameObject* go = GameObject::Create("Shotgunner");
    // This soldier is assembled by hand instead of spawned from a prefab, so its animator,
    // damageable and weapon links have to be filled in before Init and the first decision.
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Load("EnemySoldier"));
    auto* health = go->AddComponent<Damageable>();
    health->faction = Faction::Enemy;
    auto* gun = go->AddComponent<RangedWeapon>();
    gun->range = 8.0f;
    gun->ammoCapacity = 4;
    auto* soldier = go->AddComponent<SoldierShotgun>();
    soldier->animator = animator;
    soldier->damageable = health;
    soldier->weapon = gun;
    soldier->Init(hero, 1, 1, nullptr);
    Place(soldier, 5.0f);
    StepFrames(1); // the cooldown ends strictly after the first instant
    EXPECT_EQ(Decide(soldier, {"RangedAttack", "Walk", "Idle"}), "RangedAttack");
    gun->nextFireTime = Time::time + 10.0f;
    // The same state, in range and reloading, gives RangedAttack for the minigunner. The
    // difference shows that each class's own rule is reached through the shared decision code.
    // Walk is listed before Idle and must refuse as well.
    EXPECT_EQ(Decide(soldier, {"RangedAttack", "Walk", "Idle"}), "Idle");
}

TEST_F(EnemyTest, ImpCloseToTheHeroWalksInUnlessAGloryKillIsUnderWay) {
    auto* imp = Spawn<Imp>("EnemyImpFire", 3.0f);
    const Options list = {"RangedAttack", "Walk"};
    // RangedAttack comes first in the list, so fifty Walks in a row mean that it is refused at 3 m
    // and that walking in is certain there, not a matter of chance.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Decide(imp, list), "Walk");
    Place(imp, 1.0f);
    EXPECT_EQ(Decide(imp, {"MeleeAttack", "Walk"}), "MeleeAttack");
    SetGloryKill(true);
    Place(imp, 3.0f);
    int walks = 0;
    // Taken as independent, the two remaining chances give 1 - 0.993 x 0.65, about 35 %, or some
    // 71 walks in 200. The limit of 100 separates that from the certain walk seen without a glory
    // kill.
    for (int i = 0; i < 200; ++i) walks += Decide(imp, {"Walk"}) == "Walk";
    EXPECT_LT(walks, 100); // only the 0.7 % wander and the nearest imp's 35 % walk remain
}

TEST_F(EnemyTest, HiveMindRationsFireballsAndPicksTheNearestWalker) {
    auto* near = Spawn<Imp>("EnemyImpFire", 8.0f);
    auto* far = Spawn<Imp>("EnemyImpFire", 12.0f);
    // The mind is shared through a static member and exists once imps have been spawned. It is
    // checked before the reference below is taken from it.
    ASSERT_NE(Imp::hiveMind, nullptr);
    ImpHiveMind& mind = *Imp::hiveMind;
    EXPECT_EQ(mind.registeredCount(), 2);
    StepSeconds(2.5);
    // Asking is not a plain query: a granted request counts as a shot, so the order of these calls
    // matters. Two grants use up the ration and the third request, made at the same instant, is
    // refused.
    EXPECT_TRUE(mind.PermissionToShoot(near));
    EXPECT_TRUE(mind.PermissionToShoot(far));
    EXPECT_FALSE(mind.PermissionToShoot(near)) << "a third shot within 2 s while two imps live";
    // Slightly more than the 2 s window, so the two earlier shots no longer count against the
    // ration.
    StepSeconds(2.2);
    EXPECT_TRUE(mind.PermissionToShoot(far));
    EXPECT_TRUE(mind.PermissionToWalk(near));
    EXPECT_FALSE(mind.PermissionToWalk(far));

    far->damageable->TakeDamage(Damage(1e6f)); // the dead leave the mind
    EXPECT_EQ(mind.registeredCount(), 1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(mind.PermissionToShoot(near)) << "a lone imp is never refused";
}

TEST_F(EnemyTest, HiveMindBelongsToOneBattle) {
    GameObject* firstBattle = GameObject::Create("Map");
    firstBattle->AddComponent<Map>();
    // Spawned without being initialised, so that it can be put under the map first. Init is where
    // an imp finds its battle's mind, and it has to have its parent by then.
    auto* imp = Spawn<Imp>("EnemyImpFire", 8.0f, false);
    imp->transform()->SetParent(firstBattle->transform(), true);
    imp->Init(hero, 1, 1, nullptr);
    // A copy of the handle, not a reference to the static, so the later comparison would notice if
    // the second imp had replaced the mind.
    const auto mind = Imp::hiveMind;
    StepSeconds(2.5);
    // Spends a shot on purpose. The next battle's count of 0 then proves a new mind and not the
    // old one carried over.
    EXPECT_TRUE(mind->PermissionToShoot(imp));
    auto* neighbour = Spawn<Imp>("EnemyImpFire", 9.0f, false);
    neighbour->transform()->SetParent(firstBattle->transform(), true);
    neighbour->Init(hero, 1, 1, nullptr);
    EXPECT_EQ(Imp::hiveMind, mind) << "the imps of one battle share one mind";
    EXPECT_EQ(mind->registeredCount(), 2);

    // The first battle ends: its map and imps go; the next battle's imps share a fresh mind.
    Object::Destroy(firstBattle);
    // Destroy takes effect as the frame runs, so one frame must pass before the old map and its
    // imps are gone and the next battle is built.
    StepFrames(1);
    GameObject* nextBattle = GameObject::Create("Map");
    nextBattle->AddComponent<Map>();
    auto* a = Spawn<Imp>("EnemyImpFire", 8.0f, false);
    auto* b = Spawn<Imp>("EnemyImpFire", 9.0f, false);
    for (Imp* i : {a, b}) {
        i->transform()->SetParent(nextBattle->transform(), true);
        i->Init(hero, 1, 1, nullptr);
    }
    ASSERT_NE(Imp::hiveMind, nullptr);
    EXPECT_EQ(Imp::hiveMind->registeredCount(), 2);
    EXPECT_EQ(Imp::hiveMind->projectilesCount, 0);
    // The mind must point to the new map. A mind still tied to the destroyed one would belong to
    // no living battle.
    EXPECT_EQ(Imp::hiveMind->battle.get(), nextBattle->GetComponent<Map>());
}

TEST_F(EnemyTest, MeleeHitKnocksDownAndTheEnemyGetsUpWithABlowAfterTwoSeconds) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 5.0f);
    ASSERT_TRUE(zombie->canBeKnockedDown);
    zombie->teleportDisabled = true; // stays out of reach while the clock runs
    zombie->StartCombat();
    // Turned sideways first, so that facing +z after the hit can come only from the hit. The blow
    // pushes towards -z, and the zombie ends up looking the opposite way.
    zombie->transform()->SetRotation(Quaternion::LookRotation(Vector3(-1, 0, 0)));
    const float heroBefore = heroHealth->health();
    zombie->damageable->TakeDamage(Melee(5.0f, Vector3(0, 0, -2)));
    EXPECT_TRUE(zombie->knockedDown);
    EXPECT_TRUE(zombie->animator->GetBool("KnockedDown"));
    EXPECT_FLOAT_EQ(zombie->rootMotion->force().z, -1.0f) << "half the blow's force";
    EXPECT_NEAR(zombie->transform()->forward().z, 1.0f, 1e-4f) << "faces against the blow";

    // A second melee hit while down adds no push.
    StepSeconds(0.5);
    // A new push would set the force time back to 0, so an unchanged value shows that the second
    // hit was not added as a push.
    const float forceTime = zombie->rootMotion->forceTime();
    zombie->damageable->TakeDamage(Melee(1.0f, Vector3(0, 0, -9)));
    EXPECT_FLOAT_EQ(zombie->rootMotion->forceTime(), forceTime);

    StepSeconds(1.3);
    // At 1.8 s the zombie is still down and at 2.2 s it is up. The second hit came at 0.5 s; had
    // it restarted the two seconds, the zombie would have stayed down until 2.5 s.
    EXPECT_TRUE(zombie->knockedDown);
    EXPECT_FLOAT_EQ(heroHealth->health(), heroBefore);
    StepSeconds(0.4);
    EXPECT_FALSE(zombie->knockedDown);
    EXPECT_FALSE(zombie->animator->GetBool("KnockedDown"));
    // The zombie was hit 5 m from the hero, well beyond its 1.9 m bite, so this loss of exactly
    // one blow comes from getting up and not from an ordinary attack.
    EXPECT_FLOAT_EQ(heroHealth->health(), heroBefore - zombie->weapon->damage.physical)
        << "the ward-off blow strikes the hero";
}

TEST_F(EnemyTest, KillingMeleeHitKnocksDownButNoBlowFollows) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 5.0f);
    zombie->teleportDisabled = true;
    zombie->StartCombat();
    const float heroBefore = heroHealth->health();
    zombie->damageable->TakeDamage(Melee(1e6f));
    EXPECT_TRUE(zombie->isDead());
    EXPECT_TRUE(zombie->knockedDown);
    // Longer than the two seconds after which a living enemy rises and strikes, so a blow left
    // pending by the knock-down would have landed by now.
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(heroHealth->health(), heroBefore);
}

TEST_F(EnemyTest, HitsPushStaggerAndKnockDownByTheEnemysNature) {
    struct Case {
        const char* what;
        bool knockable;
        float stagger;
        Damage hit;
        float pushZ;
        bool staggered, down;
    };
    // A plain push is force times stopping power, here -1 x 3 = -3. A knock-down instead takes
    // half the force and leaves stopping power out, which gives -0.5 for the same shot marked as
    // melee.
    Damage shot(5.0f);
    shot.stoppingPower = 3.0f;
    shot.force = Vector3(0, 0, -1);
    Damage meleeShot = shot;
    meleeShot.melee = 5.0f;
    const Case cases[] = {
        {"a shot pushes by its stopping power", true, 0.0f, shot, -3.0f, false, false},
        {"a sure stagger sets Hit for one frame", true, 1.0f, shot, -3.0f, true, false},
        {"melee on a sturdy body only pushes", false, 0.0f, meleeShot, -3.0f, false, false},
        {"melee on a knockable body knocks it down", true, 0.0f, meleeShot, -0.5f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* zombie = Spawn<Zombie>("EnemyZombie", 5.0f);
        zombie->StartCombat();
        // Replaces the prefab's own values. A stagger chance of 0 or 1 takes the luck out of the
        // result.
        zombie->canBeKnockedDown = c.knockable;
        zombie->staggerChance = c.stagger;
        zombie->damageable->TakeDamage(c.hit);
        EXPECT_FLOAT_EQ(zombie->rootMotion->force().z, c.pushZ);
        EXPECT_EQ(zombie->animator->GetBool("Hit"), c.staggered);
        EXPECT_EQ(zombie->knockedDown, c.down);
        StepFrames(2);
        EXPECT_FALSE(zombie->animator->GetBool("Hit")) << "held for one frame only";
    }
}

TEST_F(EnemyTest, DeathIsCountedOnceByTheDirectorAndTheBus) {
    MakeDirector();
    GameObject::Create("EventManager")->AddComponent<EventManager>();
    int heard = 0;
    // The listener holds a reference to the local counter, so it has to be removed with this token
    // before the test returns.
    const auto token = EventManager::StartListening(ZVEvent::EnemyKilled, [&heard] { ++heard; });
    auto* zombie = Spawn<Zombie>("EnemyZombie", 5.0f);
    director->totalEnemies = 1;
    zombie->damageable->TakeDamage(Damage(1e6f));
    // The second deadly hit falls on a body that is already dead. Neither the event nor the
    // director's count may move again.
    zombie->damageable->TakeDamage(Damage(1e6f));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(director->deadEnemies, 1);
    EXPECT_TRUE(zombie->animator->GetBool("Dead"));

    // A body started without the director (an arena) dies uncounted.
    auto* arena = Spawn<Zombie>("EnemyZombie", 6.0f, false);
    arena->StartCombat();
    arena->damageable->TakeDamage(Damage(1e6f));
    EXPECT_EQ(heard, 1);
    EventManager::StopListening(ZVEvent::EnemyKilled, token);
}

TEST_F(EnemyTest, RootMotionPushFadesInASecondAndDoorsEndIt) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 10.0f);
    EnemyRootMotion* motion = zombie->rootMotion;
    // A walking speed of 0 leaves the push as the one thing that can move the body.
    motion->Init(0.0f, 2.0f);
    const Vector3 start = zombie->transform()->position();
    motion->AddForce(Vector3(0, 5, -4)); // the vertical part is dropped
    // Sixty steps make two seconds, twice the length of the fade, so a push that did not stop at
    // one second would show in the distance. The ideal distance is 4 x 1 / 2 = 2 m; steps of 1/30
    // s shift it by about 0.07 m, within the tolerance.
    for (int i = 0; i < 60; ++i) motion->Step(1.0f / 30.0f);
    const Vector3 moved = zombie->transform()->position() - start;
    EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
    EXPECT_NEAR(moved.z, -2.0f, 0.1f) << "a linear fade over one second moves half the push";

    // A second push replaces the first and restarts its fade.
    motion->AddForce(Vector3(0, 0, 1));
    motion->Step(0.5f);
    motion->AddForce(Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(motion->forceTime(), 0.0f);
    // Had the pushes been added together, the force would be 0 here and not -1.
    EXPECT_FLOAT_EQ(motion->force().z, -1.0f);
}

// A push ends the step the body meets a door's trigger, wherever on the body the trigger touches it;
// a trigger a few centimetres off the body leaves the push running.
TEST_F(EnemyTest, APushEndsWhereTheBodyMeetsADoorsTrigger) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 10.0f);
    EnemyRootMotion* motion = zombie->rootMotion;
    // Brings the collider to the spawned position before its bounds are read, as the sensors below
    // are placed from them.
    Physics::Simulate(Time::fixedDeltaTime);
    const Bounds body = zombie->damageable->collider->bounds();
    struct Case {
        const char* what;
        Vector3 surface; // a point of the body's surface
        Vector3 outward; // away from the body there
    };
    const Case cases[] = {
        {"at its flank, chest high", {body.max().x, body.center.y + 0.4f, body.center.z}, {1, 0, 0}},
        {"over its head", {body.center.x, body.max().y, body.center.z}, {0, 1, 0}},
        {"at its back, knee high", {body.center.x, body.min().y + 0.5f, body.min().z}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        for (const float overlap : {0.04f, -0.04f}) {
            SCOPED_TRACE(std::string(c.what) + (overlap > 0 ? ", touching" : ", just off"));
            // A metre cube whose near face lies `overlap` inside the body's surface.
            GameObject* sensor = GameObject::Create("DoorSensor");
            // The cube's centre lies half a metre out, less the overlap. With 0.04 it is 0.46 m
            // from the surface and the near face is 4 cm inside the body; with -0.04 it is 0.54 m
            // away and leaves a 4 cm gap.
            sensor->transform()->SetPosition(c.surface + c.outward * (0.5f - overlap));
            sensor->AddComponent<BoxCollider>()->isTrigger = true;
            sensor->AddComponent<ColliderInfo>()->colliderType = ColliderType::Door;
            // A new push starts its time at 0, so the result of the previous pass cannot leak into
            // this one.
            motion->AddForce(Vector3(0, 0, 4));
            Physics::Simulate(Time::fixedDeltaTime);
            // A push is over once its time reaches one second. A single physics step is far too
            // short to get there by itself, so a finished push means that the door ended it.
            EXPECT_EQ(motion->forceTime() >= 1.0f, overlap > 0) << motion->forceTime();
            Object::DestroyImmediate(sensor);
            // Lets physics drop the removed sensor before the next one is placed.
            Physics::Simulate(Time::fixedDeltaTime);
        }
    }
}

TEST_F(EnemyTest, CloseToTheHeroTheBodyTurnsButDoesNotWalk) {
    auto* zombie = Spawn<Zombie>("EnemyZombie", 1.0f);
    EnemyRootMotion* motion = zombie->rootMotion;
    motion->Init(3.0f, 2.0f);
    zombie->animator->SetFloat("Speed", 1.0f);
    motion->SetLookDirection(Vector3(1, 0, 0));
    const Vector3 start = zombie->transform()->position();
    // One second at speed 3 would carry the body 3 m if it were allowed to walk. It has to stay
    // within 0.1 mm while still turning more than 30 degrees towards +x.
    for (int i = 0; i < 30; ++i) motion->Step(1.0f / 30.0f);
    EXPECT_LT(Vector3::Distance(zombie->transform()->position(), start), 1e-4f);
    EXPECT_GT(zombie->transform()->forward().x, 0.5f);

    Place(zombie, 6.0f);
    // Already facing the look direction, so no turning bends the path and the whole second counts
    // as forward movement.
    zombie->transform()->SetRotation(Quaternion::identity);
    motion->SetLookDirection(Vector3(0, 0, 1));
    for (int i = 0; i < 30; ++i) motion->Step(1.0f / 30.0f);
    EXPECT_NEAR(zombie->transform()->position().z, -6.0f + 3.0f, 0.01f) << "Speed 1 x moveSpeed 3 for 1 s";
}

// Pushes and clips carry a body wherever they point: it stops at the hero's body instead of passing
// into it, and one the hero ran into steps out of it over a few frames. A knocked-down body, or one
// the hero is finishing, is left where it lies.
TEST_F(EnemyTest, BodiesStopAtTheHerosBodyAndStepOutOfIt) {
    struct Case {
        const char* what;
        const char* prefab;
        float distance;
        Vector3 force;
        bool knockedDown, gloryKill;
        bool keptOff;
    };
    // A push of 12 would carry a free body 6 m, past the hero from either starting distance. The
    // cases without a force begin inside the hero's body, one of them at distance 0, where the
    // positions give no direction to step out in.
    const Case cases[] = {
        {"a rhino pushed at the hero", "Rhino", 3, {0, 0, 12}, false, false, true},
        {"a zombie pushed at the hero", "EnemyZombie", 2, {0, 0, 12}, false, false, true},
        {"a rhino the hero ran into", "Rhino", 0.5f, {}, false, false, true},
        {"a zombie right on the hero", "EnemyZombie", 0, {}, false, false, true},
        {"a knocked-down zombie under the hero", "EnemyZombie", 0.3f, {}, true, false, false},
        {"a zombie the hero is finishing", "EnemyZombie", 0.3f, {}, false, true, false},
    };
    const float heroRadius = 0.4f; // the stub hero has no capsule of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = Spawn(c.prefab, c.distance);
        ASSERT_NE(enemy, nullptr);
        EnemyRootMotion* motion = enemy->rootMotion;
        motion->Init(0.0f, 2.0f);
        enemy->knockedDown = c.knockedDown;
        SetGloryKill(c.gloryKill);
        if (c.force.sqrMagnitude() > 0) motion->AddForce(c.force);
        // The distance between centres at which the two bodies just touch.
        const float reach = motion->bodyRadius() + heroRadius;
        float nearest = c.distance, previous = c.distance, biggestStep = 0;
        // One and a half seconds, so the push has faded and the final distance is a resting one.
        for (int i = 0; i < 45; ++i) {
            motion->Step(1.0f / 30.0f);
            Vector3 p = enemy->transform()->position();
            const float d = Vector2(p.x, p.z).magnitude();
            nearest = std::min(nearest, d);
            // Only outward movement can raise this maximum: an approach gives a negative
            // difference, so a fast push towards the hero is not mistaken for a jump.
            biggestStep = std::max(biggestStep, d - previous);
            previous = d;
        }
        if (c.keptOff) {
            EXPECT_NEAR(previous, reach, 0.01f);
            // A body that starts outside may not come closer than touching; one that starts
            // inside, such as the rhino at 0.5 m, may not sink deeper than its start.
            EXPECT_GE(nearest, std::min(c.distance, reach) - 0.01f) << "never deeper than it started";
            EXPECT_LT(biggestStep, 0.15f) << "it steps out, it does not jump";
        } else {
            EXPECT_NEAR(previous, c.distance, 1e-4f);
        }
        // The scene is not rebuilt between these cases, so the glory kill is cleared and the enemy
        // removed at once, leaving the hero alone for the next one.
        SetGloryKill(false);
        Object::DestroyImmediate(enemy->gameObject());
    }
}

} // namespace
} // namespace Grimward
