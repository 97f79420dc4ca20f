/*
 * Plays the real hero and its animator graph through running, shooting, sliding, dodging, pushes,
 * finishing moves and the end of a level. A test presses the hero's input methods, which set
 * animator parameters; the graph takes them up as frames are stepped, and the states it enters
 * move the hero and switch flags such as ignoreDamage. Parameters are therefore checked straight
 * after a press, and states or positions after stepping. Loops over cases share one hero and one
 * room, so they undo the previous case's enemies, triggers or held buttons before going on.
 */
#include "tests/combat/HeroTestRig.h"

#include "game/combat/battle/DropInfo.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/hero/HeroRootMotion.h"
#include "game/combat/hero/HeroWeaponManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"

using namespace HeroTesting;

namespace {

using HeroTest = HeroRig;

TEST_F(HeroTest, RunsAlongThePathAtTheRunSpeedWhileRunIsHeld) {
    hero->RunPressed(true);
    ASSERT_TRUE(StepUntilIn("Run"));
    const Vector3 before = Position();
    StepSeconds(1.0);
    const Vector3 after = Position();
    // The animator's Speed is the base run speed and finalSpeed scales it by the bonuses, so the
    // expected distance follows the hero's settings and not a fixed number.
    const float speed = animator->GetFloat("Speed") * hero->rootMotion->finalSpeed();
    EXPECT_GT(speed, 3.0f);
    EXPECT_NEAR(after.z - before.z, speed, 0.35f);
    EXPECT_NEAR(after.x, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(after.y, 0.0f);

    hero->RunPressed(false);
    ASSERT_TRUE(StepUntilIn("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    const Vector3 stopped = Position();
    // Ten further frames show that no leftover movement carries on after Idle is reached.
    StepFrames(10);
    EXPECT_NEAR(Vector3::Distance(Position(), stopped), 0.0f, 1e-4f);
}

TEST_F(HeroTest, LockedControlsIgnoreMovementButNotFire) {
    hero->controlsLocked = true;
    hero->RunPressed(true);
    hero->ShootPressed(true);
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_TRUE(animator->GetBool("Shoot"));
    hero->SlidePressed();
    hero->DodgePressed();
    StepFrames(1);
    EXPECT_FALSE(animator->GetBool("Slide"));
    EXPECT_FALSE(animator->GetBool("Dodge"));
}

TEST_F(HeroTest, ShootsWhileHeldAndReturnsToIdleAfterTheRelease) {
    hero->ShootPressed(true);
    ASSERT_TRUE(StepUntilIn("Shoot"));
    StepFrames(10);
    EXPECT_FLOAT_EQ(animator->GetFloat("NoShootTime"), 0.0f);
    hero->ShootPressed(false);
    // NoShootTime stays at zero while the trigger is held and counts up after the release. Five
    // frames are about 0.17 seconds, too short to leave Shoot; Idle follows once more than 0.3 has
    // gone by.
    StepFrames(5);
    EXPECT_EQ(State(), "Shoot");
    ASSERT_TRUE(StepUntilIn("Idle", 30));
    EXPECT_GT(animator->GetFloat("NoShootTime"), 0.3f);
}

TEST_F(HeroTest, TheWeaponSocketAimsAlongTheHerosFacing) {
    // Shots leave along the socket's +z: it must point where the hero looks, level, while aiming.
    Transform* hand = hero->weaponManager->hand.get();
    ASSERT_NE(hand, nullptr);
    struct Case {
        const char* what;
        bool shoot, run;
        float maxTilt; // degrees off the hero's forward
    };
    for (const Case& c : {Case{"shooting", true, false, 5.0f}, Case{"standing", false, false, 5.0f},
                          Case{"running", false, true, 12.0f}}) {
        hero->ShootPressed(c.shoot);
        hero->RunPressed(c.run);
        // The pose needs time to blend in before the socket is measured, and the same wait after
        // the release brings the hero back to rest for the next case.
        StepSeconds(0.6);
        EXPECT_LT(Vector3::Angle(hand->forward(), hero->transform()->forward()), c.maxTilt) << c.what;
        hero->ShootPressed(false);
        hero->RunPressed(false);
        StepSeconds(0.6);
    }
}

TEST_F(HeroTest, CanMoveForwardStopsWithinAUnitOfALiveTargetOrThePathEnd) {
    struct Case {
        const char* what;
        Vector3 hero;
        float enemyZ; // < 0: no enemy
        bool canMove;
    };
    // The cases straddle the stop distance of 1 from both sides. enemyZ is a place on the path and
    // not a gap: with the hero at 10, 10.9 means 0.9 ahead. The enemies are placed 2 up, so the
    // check also needs horizontal distance.
    const Case cases[] = {
        {"open path", Vector3(0, 0, 10), -1, true},
        {"enemy 0.9 ahead", Vector3(0, 0, 10), 10.9f, false},
        {"enemy 1.1 ahead", Vector3(0, 0, 10), 11.1f, true},
        {"0.9 from the path end", Vector3(0, 0, kPathLength - 0.9f), -1, false},
        {"1.1 from the path end", Vector3(0, 0, kPathLength - 1.1f), -1, true},
    };
    for (const auto& c : cases) {
        for (auto& e : room->enemies)
            if (e) e->gameObject()->SetActive(false);
        // The previous case's enemy must be gone from the room, and the target is rebuilt below
        // because the old one may still hold it.
        room->enemies.clear();
        hero->transform()->SetPosition(c.hero);
        hero->currentTarget = Target(hero->transform());
        if (c.enemyZ >= 0) hero->currentTarget.SetTarget(AddEnemy(Vector3(0, 2, c.enemyZ)));
        EXPECT_EQ(hero->CanMoveForward(), c.canMove) << c.what;
    }
}

TEST_F(HeroTest, TargetStaysALiveEnemyWithinThreeAndIsSearchedAgainBeyond) {
    Enemy* kept = AddEnemy(Vector3(0, 0, 2.9f));
    hero->currentTarget.SetTarget(kept);
    // This one is about 0.7 away against 2.9 for the kept enemy, so a fresh search would prefer
    // it.
    AddEnemy(Vector3(0.5f, 0, 0.5f)); // nearer, but the near target holds
    hero->UpdateTarget(false);
    EXPECT_EQ(hero->currentTarget.enemy.get(), kept);

    // Exactly 3.0 already counts as beyond: the hold distance excludes its limit.
    kept->transform()->SetPosition(Vector3(0, 0, 3.0f));
    StepFrames(1); // the map's per-frame cache empties
    hero->UpdateTarget(false);
    EXPECT_NE(hero->currentTarget.enemy.get(), kept);
}

TEST_F(HeroTest, SlideRequestByDistanceToTheNearestEnemy) {
    struct Case {
        float enemyAt;
        const char* trigger;
    };
    // The melee slide is for enemies closer than 2; at exactly 2.0 the plain slide is asked for.
    for (const Case& c : {Case{1.9f, "SlideMelee"}, Case{2.0f, "Slide"}}) {
        // A trigger stays set until the graph uses it, so one left from the previous case could
        // satisfy the check below.
        animator->ResetTrigger("SlideMelee");
        animator->ResetTrigger("Slide");
        for (auto& e : room->enemies)
            if (e) e->gameObject()->SetActive(false);
        room->enemies.clear();
        // The map caches per frame, so a frame has to pass between dropping the old enemy and
        // asking for the nearest one.
        StepFrames(1);
        AddEnemy(Vector3(0, 0, c.enemyAt));
        hero->SlidePressed();
        EXPECT_TRUE(animator->GetBool(c.trigger)) << c.enemyAt;
    }
}

TEST_F(HeroTest, NoSlideNearTheLevelEnd) {
    // Nine units before the end is already too near for a slide. Both triggers are checked, since
    // a press may ask for either kind.
    hero->transform()->SetPosition(Vector3(0, 0, kPathLength - 9.0f));
    hero->SlidePressed();
    EXPECT_FALSE(animator->GetBool("Slide"));
    EXPECT_FALSE(animator->GetBool("SlideMelee"));
}

TEST_F(HeroTest, SlideCarriesTheHeroAlongThePathAndIgnoresDamageOnlyWhileSliding) {
    // No enemy was added, so the slide has to aim at a point on the path.
    hero->SlidePressed();
    ASSERT_TRUE(StepUntilIn("Slide", 10));
    EXPECT_TRUE(hero->damageable()->ignoreDamage);
    ASSERT_TRUE(StepUntilIn("Idle", 60));
    EXPECT_FALSE(hero->damageable()->ignoreDamage);
    EXPECT_FALSE(hero->sliding());
    // The target was the path point 6 ahead: the slide covers about that distance (the path's
    // distance grid is coarse, so the point lies a little farther).
    EXPECT_GT(Position().z, 5.0f);
    EXPECT_LT(Position().z, 8.5f);
    EXPECT_NEAR(Position().x, 0.0f, 0.05f);
}

TEST_F(HeroTest, SlideCutShortDuringItsBlendInStillEndsTheInvulnerability) {
    hero->SlidePressed();
    // A single frame is needed here: StepUntilIn waits for the blend to finish, which would miss
    // the moment under test.
    StepFrames(1); // the blend into the slide has started
    ASSERT_TRUE(hero->damageable()->ignoreDamage);
    ASSERT_TRUE(animator->IsInTransition(0));
    hero->ForceStop(); // the slide is left before it ever settles
    StepFrames(1);
    ASSERT_EQ(State(), "Idle");
    // Invulnerability went with the slide; a new battle clears what any cut may have left.
    EXPECT_FALSE(hero->damageable()->ignoreDamage);
    // Set by hand to act as a flag left over from a cut slide, which StartCombat must clear.
    hero->damageable()->ignoreDamage = true;
    hero->StartCombat(Vector3::zero, WeaponSet(), true, 0.0f, false);
    EXPECT_FALSE(hero->damageable()->ignoreDamage);
}

TEST_F(HeroTest, SwipesDodgeByDirection) {
    struct Case {
        const char* what;
        Vector3 start;
        Vector2 swipe;
        Vector3 expected;
    };
    // A dodge covers 2.5 units. Sideways, the hero's side of the path decides the direction and
    // not the sign of the swipe: both sideways swipes go right, yet x falls from 4 to 1.5 and
    // rises from -2 to 0.5. It may cross the centre line. Backward takes z from 20 to 17.5.
    const Case cases[] = {
        {"sideways toward the centre line", Vector3(4, 0, 20), Vector2(80, 0), Vector3(1.5f, 0, 20)},
        {"diagonal up-right is sideways, past the line", Vector3(-2, 0, 20), Vector2(60, 60),
         Vector3(0.5f, 0, 20)},
        {"down is backward along the path", Vector3(0, 0, 20), Vector2(0, -80), Vector3(0, 0, 17.5f)},
        {"zero swipe is backward", Vector3(0, 0, 20), Vector2(0, 0), Vector3(0, 0, 17.5f)},
    };
    for (const auto& c : cases) {
        hero->transform()->SetPosition(c.start);
        hero->Slide(c.swipe);
        EXPECT_TRUE(animator->GetBool("Dodge")) << c.what;
        const Vector3 to = hero->GetDodgePosition();
        // The path's distance grid is coarse: its nearest point may lie most of a unit along z.
        EXPECT_NEAR(Vector3::Distance(to, c.start), 2.5f, 1e-3f) << c.what;
        EXPECT_NEAR(to.x, c.expected.x, 0.15f) << c.what;
        EXPECT_NEAR(to.z, c.expected.z, 0.8f) << c.what;
        // Lets the graph take up the dodge request, so the next case has to raise its own.
        StepFrames(3);
    }
}

TEST_F(HeroTest, DodgeMovesTheHeroToItsPointAndAPlainDodgeGoesAlongTheFacing) {
    hero->transform()->SetPositionAndRotation(Vector3(0, 0, 20), Quaternion::Euler(0, 90, 0));
    // The root motion keeps its own goal for the rotation; it is matched to the new facing so that
    // no turn is left to make and the dodge goes along +x.
    hero->rootMotion->m_targetRotation = hero->transform()->rotation();
    hero->DodgePressed();
    // Yaw 90 faces +x, across the path, so the point lies 2.5 to the side and z stays at 20. A
    // swipe would have chosen its direction from the path instead.
    const Vector3 target = hero->GetDodgePosition();
    EXPECT_NEAR(target.x, 2.5f, 1e-3f);
    EXPECT_NEAR(target.z, 20.0f, 1e-3f);
    ASSERT_TRUE(StepUntilIn("Dodge", 5));
    ASSERT_TRUE(StepUntilIn("Idle", 40));
    EXPECT_NEAR(Position().x, 2.5f, 0.05f);
    EXPECT_NEAR(Position().z, 20.0f, 0.05f);
}

TEST_F(HeroTest, PushBackMovesAboutHalfItsStartVelocityAwayFromTheFight) {
    hero->transform()->SetPosition(Vector3(0, 0, 30));
    Damage hit(1.0f);
    // A stopping power of 4 starts the push at 4 units a second; fading over one second it covers
    // 4 / 2 = 2, so the hero goes from 30 back to 28.
    hit.stoppingPower = 4.0f;
    hero->damageable()->TakeDamage(hit);
    StepSeconds(1.5);
    EXPECT_NEAR(Position().z, 28.0f, 0.25f);
    EXPECT_NEAR(Position().x, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

TEST_F(HeroTest, APushKnocksTheHeroDownAndPushesWhileDownAreIgnored) {
    hero->transform()->SetPosition(Vector3(0, 0, 30));
    Damage hit(1.0f);
    hit.stoppingPower = 4.0f;
    hero->damageable()->TakeDamage(hit);
    ASSERT_TRUE(StepUntilIn("Pushed", 10));
    EXPECT_TRUE(hero->isKnockedDown());
    // Part of the wait has already run off while the graph blended into Pushed, so what is left
    // must be above zero but under the full quarter second.
    const float waitLeft = animator->GetFloat("WaitTime");
    EXPECT_GT(waitLeft, 0.0f);
    EXPECT_LT(waitLeft, 0.25f) << "the hero stays down a quarter second at least";
    // Had this second push counted, the hero would end near 26 and not 28.
    hero->damageable()->TakeDamage(hit); // lands while the hero is down
    StepSeconds(1.5);
    EXPECT_NEAR(Position().z, 28.0f, 0.25f) << "a push while down counted";
    ASSERT_EQ(State(), "Idle");
    EXPECT_FALSE(hero->isKnockedDown());
    // From 28 a push that counts takes another 2 off. The margin is wider because the errors of
    // both pushes add up.
    hero->damageable()->TakeDamage(hit);
    StepSeconds(1.5);
    EXPECT_NEAR(Position().z, 26.0f, 0.35f) << "back up, the hero can be pushed again";
}

// Every behaviour the hero registers sits where its graph needs it.
TEST_F(HeroTest, TheHerosGraphCarriesEveryHeroBehaviour) {
    struct Case {
        const char* state;
        const char* behaviour;
        const char* field; // a field the entry must carry, or ""
    };
    const Case cases[] = {
        {"Pushed", "AnimatorStateIndicator", "IsKnockedDown"},
        {"Pushed", "HeroWaitState", ""},
        {"GloryKill", "HeroGloryKillEndState", ""},
        {"Run", "HeroRunState", ""},
    };
    const auto& controller = animator->runtimeAnimatorController();
    // Guards the access to the first layer below, which would be invalid on an empty controller.
    ASSERT_TRUE(controller && !controller->layers.empty());
    for (const Case& c : cases) {
        // One matching entry is enough, in whichever state of that name it sits. This reads the
        // graph's data and plays nothing, so a missing behaviour is reported by name.
        bool found = false;
        for (const auto& state : controller->layers[0].states)
            if (state.name == c.state)
                for (const auto& entry : state.behaviours)
                    found = found || (entry.type == c.behaviour &&
                                      entry.fieldsJson.find(c.field) != std::string::npos);
        EXPECT_TRUE(found) << c.state << " lacks " << c.behaviour << " " << c.field;
    }
}

TEST_F(HeroTest, RunningAndSlidingStopAtAnEnemysBody) {
    // A body as broad as a rhino's: the hero's forward stop (a unit from its target) would leave the
    // two overlapping; the hero's moves end where the bodies touch instead.
    struct Case {
        const char* what;
        float enemyZ;
        bool slide;
    };
    for (const Case& c : {Case{"running at it", 5, false}, Case{"sliding at it", 2.5f, true}}) {
        SCOPED_TRACE(c.what);
        hero->transform()->SetPosition(Vector3::zero);
        Enemy* enemy = AddEnemy(Vector3(0, 0, c.enemyZ));
        enemy->gameObject()->AddComponent<CapsuleCollider>()->radius = 0.9f;
        enemy->rootMotion = enemy->gameObject()->AddComponent<EnemyRootMotion>();
        const float reach = enemy->rootMotion->bodyRadius() + hero->rootMotion->bodyRadius();
        // Guards the setup: the bodies must touch clearly farther out than colliderRadius, or a
        // stop that took no account of the enemy's body could pass as well.
        ASSERT_GT(reach, hero->colliderRadius + 0.2f);
        StepFrames(1);
        if (c.slide)
            hero->SlidePressed();
        else
            hero->RunPressed(true);
        // The closest approach over the whole run is kept, not the final gap, so a hero that
        // passes through the body and comes out behind it is caught too.
        float nearest = c.enemyZ;
        for (int i = 0; i < 90; ++i) {
            StepFrames(1);
            nearest = std::min(nearest, Vector3::Distance(Position(), enemy->transform()->position()));
        }
        EXPECT_GT(nearest, reach - 0.02f);
        EXPECT_LT(nearest, reach + 0.3f) << "it still comes up to the body";
        hero->RunPressed(false);
        StepSeconds(1);
        // The next case places its own enemy on the same line, so this one must neither block the
        // way nor be found as a target.
        enemy->gameObject()->SetActive(false);
        room->enemies.clear();
    }
}

TEST_F(HeroTest, DropsRaiseTheirCountersAndTheEventOnce) {
    int picked = 0;
    hero->onDropPicked.Add([&](const DropInfo&) { ++picked; });
    hero->PickDrop(DropInfo(DropType::Credits, 50));
    hero->PickDrop(DropInfo(DropType::Energy, 5));
    hero->PickDrop(DropInfo(DropType::Omen, 1));
    EXPECT_EQ(hero->credits, 50);
    // The energy drop adds 5 to the 999 the counter held before, giving 1004. Each of the three
    // drops raises the event once, the Omen one included.
    EXPECT_EQ(hero->energy, 1004);
    EXPECT_EQ(picked, 3);
}

TEST_F(HeroTest, FinishingMoveStandsBeforeTheKnockedEnemyAndEndsWhenItDies) {
    Enemy* enemy = AddEnemy(Vector3(0, 0, 4));
    enemy->knockedDown = true;
    hero->MeleePressed();
    ASSERT_TRUE(StepUntilIn("Melee", 10));
    EXPECT_FALSE(animator->GetBool("Melee")) << "a melee request lives one frame";
    // The enemy is set before the trigger, so it is known by the time the graph enters the
    // finishing move. The test does both by hand and does not rely on the melee blow to land.
    hero->knockedEnemy = enemy;
    animator->SetTrigger("EnemyWasKnockedDown");
    ASSERT_TRUE(StepUntilIn("GloryKill", 40));
    EXPECT_TRUE(hero->isGloryKill());
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().z, 3.7f, 0.1f); // the blend stops at the last frame before its end
    EXPECT_NEAR(Vector3::Angle(hero->transform()->forward(), Vector3(0, 0, -1)), 0.0f, 2.0f);
    StepFrames(10);
    EXPECT_EQ(State(), "GloryKill") << "the move lasts while the enemy lives";
    // The enemy stays flagged as knocked down; its death alone has to end the move.
    enemy->damageable->dead = true;
    EXPECT_TRUE(StepUntilIn("Idle", 20));
    EXPECT_FALSE(hero->isGloryKill());
}

TEST_F(HeroTest, ForceStopReleasesRunAndPlaysIdle) {
    hero->RunPressed(true);
    ASSERT_TRUE(StepUntilIn("Run"));
    hero->ForceStop();
    // One frame is enough because ForceStop switches to Idle without a blend; a normal release
    // needs StepUntilIn.
    StepFrames(1);
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(HeroTest, RelaxAtAWinLocksAndCelebrates) {
    hero->RunPressed(true);
    hero->ShootPressed(true);
    // Run and Shoot are still held at this point, so Relax itself has to clear both before the
    // celebration can start.
    hero->Relax();
    EXPECT_TRUE(hero->controlsLocked);
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_FALSE(animator->GetBool("Shoot"));
    EXPECT_TRUE(StepUntilIn("LevelCompleted", 20));
}

} // namespace
