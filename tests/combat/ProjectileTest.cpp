// Projectiles: the hit-scan ray, contact rules, the ballistic arc, the grenade blast, damage over
// time in a volume, and when each kind dies.
#include "tests/combat/WeaponTestSupport.h"

#include "game/combat/weapons/GrenadeLauncher.h"
#include "game/combat/weapons/ProjectileBallistic.h"
#include "game/combat/weapons/ProjectileGrenade.h"
#include "game/combat/weapons/ProjectileHitScan.h"
#include "game/combat/weapons/ProjectileRigidbody.h"
#include "game/combat/weapons/ProjectileVolume.h"
#include "game/content/WeaponContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace Grimward::Testing {
namespace {

// Fires projectiles at simple targets and reads back health, life state and log. Init gives a
// projectile its side, damage, range and speed and sets it going, so fields such as DestroyOn,
// OnHit and lifetime are set before it. Some tests use prefabs and let frames and physics run;
// others build a bare component and hand it contacts by calling its trigger methods, which
// isolates the contact rules from movement. A projectile can vanish during a step, so tests that
// go on using one afterwards hold it in a Ref.
class Projectiles : public BattleWeaponsTest {
protected:
    // A hero tracer at (0, 1, 0) looking along +z, started with `damage` physical and `range`.
    ProjectileHitScan* Shoot(float damage = 10, float range = 20) {
        GameObject* go =
            Object::Instantiate(Resources::LoadPrefab(WeaponContent::TracerPath(WeaponContent::Kind::Rifle)),
                                Vector3(0, 1, 0), Quaternion::identity);
        auto* shot = go->GetComponent<ProjectileHitScan>();
        // The ray does its work inside Init: callers read health right after this without stepping
        // a frame. Targets, blockers and damage handlers therefore have to be in place before
        // Shoot is called.
        shot->Init(Faction::Hero, Damage(damage), range, 0, 100);
        return shot;
    }

    // Creates an object and adds just the requested component, with no prefab settings behind it.
    // The position is set first, so the component is already in place when it is added.
    template <class T> static T* Bare(Vector3 at = Vector3(0, 1, 0)) {
        GameObject* go = GameObject::Create("Projectile");
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }

    // Hands out a plain pointer while the Damageable keeps the reference, so use it only while the
    // body lives.
    static Collider* HitCollider(Damageable* body) { return body->collider.get(); }
};

TEST_F(Projectiles, HitScanHurtsTheNearestEnemyUnlessSomethingStopsItFirst) {
    // Wall and Untagged stop the ray, the latter with an error logged; Cover and PickUp let it
    // through.
    enum Blocker { None, Wall, Untagged, Cover, PickUp };
    struct Case {
        const char* name;
        float enemyZ;
        Blocker blocker;
        float blockerZ;
        bool hurt;
        bool errorLogged;
    };
    // The enemy at -1 is behind the barrel, and with a radius of 0.5 it ends at -0.5, so a ray
    // starting exactly at z = 0 would miss it. The one at 25 lies beyond the range of 20.
    const Case cases[] = {
        {"open line", 5, None, 0, true, false},
        {"wall in front", 6, Wall, 3, false, false},
        {"wall behind", 3, Wall, 6, true, false},
        {"untagged collider", 6, Untagged, 3, false, true},
        {"cover is seen through", 6, Cover, 3, true, false},
        {"pick-ups are invisible", 6, PickUp, 3, true, false},
        {"pressed against the barrel", -1, None, 0, true, false},
        {"out of range", 25, None, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Contains searches whatever has been logged so far, so an error left from the untagged
        // case would make later cases fail.
        log().Clear();
        Damageable* enemy = MakeTarget(Vector3(0, 1, c.enemyZ));
        GameObject* blocker = nullptr;
        switch (c.blocker) {
        case None:
            break;
        case Wall:
            blocker = MakeWall(c.blockerZ);
            break;
        case Untagged:
            blocker = MakeWall(c.blockerZ, false);
            break;
        case Cover:
            blocker = MakeWall(c.blockerZ);
            // Same shape and place as the wall; the collider type alone decides that the ray goes
            // on.
            blocker->GetComponent<ColliderInfo>()->colliderType = ColliderType::Cover;
            break;
        case PickUp:
            blocker = Object::Instantiate(Resources::LoadPrefab("Combat/Drops/AmmoPowerup"),
                                          Vector3(0, 1, c.blockerZ), Quaternion::identity);
            break;
        }
        ProjectileHitScan* shot = Shoot(10, 20);
        EXPECT_FLOAT_EQ(enemy->health(), c.hurt ? 90 : 100);
        EXPECT_EQ(log().Contains(LogLevel::Error, "Collider with no collider info was hit"), c.errorLogged);
        if (c.blocker == Wall) {
            EXPECT_TRUE(shot->hit());
            // The ray ends on the surface of whatever is nearer. With the wall behind, that is the
            // enemy at 3 less its radius: 2.5. With the wall in front, it is the wall at 3 less
            // 0.1: 2.9.
            EXPECT_NEAR(shot->endPoint().z, std::min(c.enemyZ, c.blockerZ) - (c.hurt ? 0.5f : 0.1f), 1e-3f);
        }
        Object::Destroy(enemy->gameObject());
        if (blocker) Object::Destroy(blocker);
        // The step lets the destroyed bodies go before the next case fires along the same line.
        StepFrames(1);
    }
}

TEST_F(Projectiles, HitScanCarriesItsDirectionAsTheForce) {
    Damageable* enemy = MakeTarget(Vector3(0, 1, 5));
    Damage received;
    // Must be attached before the shot, since the damage arrives during it.
    enemy->onTakeDamage.Add([&](Damage d) { received = d; });
    Shoot(10);
    // The force is the bare unit direction; the damage of 10 does not lengthen it.
    EXPECT_EQ(received.force, Vector3::forward);
}

TEST_F(Projectiles, ContactsSpareTheirOwnSideAndStopAtWalls) {
    struct Case {
        const char* name;
        Faction projectile, body;
        bool wall;
        float healthAfter;
        bool aliveAfter;
    };
    const Case cases[] = {
        {"own side", Faction::Enemy, Faction::Enemy, false, 100, true},
        {"other side", Faction::Enemy, Faction::Hero, false, 75, false},
        {"wall", Faction::Enemy, Faction::Hero, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bolt = Bare<ProjectileRigidbody>();
        // Speed 0 keeps the bolt where it is, so the contact passed in below is the one being
        // tested.
        bolt->Init(c.projectile, Damage(25), 20, 0, 0);
        Damageable* body = MakeTarget(Vector3(0, 1, 2), 100, c.body);
        GameObject* wall = c.wall ? MakeWall(2) : nullptr;
        // In the wall case the body stands at the same spot, yet the wall's collider is what gets
        // passed in. The body staying at 100 shows that damage goes to the collider touched and
        // not to whoever is near.
        bolt->OnTriggerEnter(wall ? wall->GetComponent<Collider>() : HitCollider(body));
        EXPECT_FLOAT_EQ(body->health(), c.healthAfter);
        // Read before the frame step, because a bolt that has ended may be gone afterwards and
        // this is a plain pointer.
        EXPECT_EQ(bolt->alive(), c.aliveAfter);
        StepFrames(1);
    }
}

TEST_F(Projectiles, BallisticArcPeaksWithDistanceAndLandsOnTheFloor) {
    // Start height 1, distance 10. The curve runs over 0 to 1 as a share of the flight and returns
    // height, so it is sampled in steps of 0.005 to find the top wherever it lies.
    const AnimationCurve arc = ProjectileBallistic::BuildTrajectory(1, 10);
    float peak = 0;
    for (int i = 0; i <= 200; ++i) peak = std::max(peak, arc.Evaluate(static_cast<float>(i) / 200));
    EXPECT_NEAR(peak, 1.55f, 0.01f) << "half way to the full apex at 10 m";
    EXPECT_NEAR(arc.Evaluate(0), 1, 1e-4f);
    EXPECT_NEAR(arc.Evaluate(1), 0, 1e-4f);
    // Key 1 is the apex. Starting from 0.5, the cap of 1 m gives 1.5 even at 40 m.
    EXPECT_NEAR(ProjectileBallistic::BuildTrajectory(0.5f, 40).keys()[1].value, 1.5f, 1e-4f)
        << "apex capped at 1 m";

    // No battle: the target is the end of the range, plus the lead.
    Ref<ProjectileBallistic> spit = Bare<ProjectileBallistic>(Vector3(0, 1, 0));
    // Rules out age and range as causes of the end, so the time measured below is that of the
    // landing.
    spit->DestroyOn = ProjectileDestroyCondition::Never;
    const float start = Time::time;
    spit->Init(Faction::Enemy, Damage(5), 7, 0, 10);
    // A range of 7 is aimed at z = 10, so the lead is 3 m here.
    EXPECT_NEAR(Vector3::Distance(spit->targetPosition(), Vector3(0, 1, 10)), 0, 1e-3f);
    float highest = 0, landed = -1;
    // The frame limit keeps a spit that does not land from hanging the test; landed then stays at
    // -1 and the last check fails.
    for (int frame = 0; frame < 120 && landed < 0; ++frame) {
        StepFrames(1);
        // The object may be destroyed within the step, so this comes before the transform is
        // touched.
        if (!spit) {
            landed = Time::time - start; // it ended in this frame
            break;
        }
        highest = std::max(highest, spit->transform()->position().y);
        if (!spit->alive()) landed = Time::time - start;
    }
    EXPECT_NEAR(highest, 1.55f, 0.02f);
    // The distance is 10 m and the speed 10, so the flight takes 2 x 10 / 10 = 2 s. The tolerance
    // covers a few frames.
    EXPECT_NEAR(landed, 20.0f / 10, 0.07f) << "a flight of 2d / speed";
}

TEST_F(Projectiles, BallisticLandingLeavesItsPool) {
    auto* spit = Bare<ProjectileBallistic>(Vector3(0, 1, 0));
    spit->DestroyOn = ProjectileDestroyCondition::Never;
    spit->OnHit = Resources::LoadPrefab(WeaponContent::kAcidPool);
    spit->Init(Faction::Enemy, Damage(5), 1, 0, 20);
    // The wait has to outlast the flight, since the pool appears on landing. It then carries on
    // the spit's side and damage.
    StepSeconds(0.6);
    const auto pools = Object::FindObjectsOfType<ProjectileVolume>();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_TRUE(pools[0]->alive());
    EXPECT_EQ(pools[0]->faction(), Faction::Enemy);
    EXPECT_FLOAT_EQ(pools[0]->damage().physical, 5);
}

TEST_F(Projectiles, GrenadeBlastFallsOffAndHurtsEachBodyOnce) {
    struct Case {
        float distance, share;
    };
    // Full damage holds up to 4 m, and beyond that the shares fit 1 - (d - 4) / 6 with the range
    // of 6 as divisor: at 6 m 1 - 2/6 = 2/3, at 9 m 1 - 5/6 = 1/6.
    const Case cases[] = {{0, 1}, {3, 1}, {4, 1}, {6, 2.0f / 3}, {9, 1.0f / 6}};
    auto* grenade = Bare<ProjectileGrenade>(Vector3(0, 0.2f, 0));
    grenade->fullDamageDistance = 4;
    grenade->Init(Faction::Enemy, Damage(60), 6, 0, 0);
    for (const Case& c : cases) EXPECT_NEAR(grenade->Falloff(c.distance), c.share, 1e-4f) << c.distance;

    std::vector<Damageable*> bodies;
    // Only the distances matter here; the share field is not read.
    for (const Case& c : {Case{3, 1}, Case{5.5f, 0}})
        bodies.push_back(MakeTarget(Vector3(c.distance, 0.2f, 0)));
    // A second hit box on the near body.
    GameObject* limb = GameObject::Create("Limb", bodies[0]->transform());
    limb->AddComponent<SphereCollider>()->radius = 0.4f;
    auto* limbInfo = limb->AddComponent<ColliderInfo>();
    limbInfo->colliderType = ColliderType::Enemy;
    // Both colliders lead to the same Damageable. The blast has to count bodies and not colliders,
    // or the near body would take 60 twice.
    limbInfo->damageable = bodies[0];
    // Falloff alone would still leave a share at 8 m; it is the 6 m sphere that spares this one.
    Damageable* far = MakeTarget(Vector3(8, 0.2f, 0));
    Damageable* ownSide = MakeTarget(Vector3(0, 0.2f, 2), 100, Faction::Enemy);

    // Called directly, so neither the fuse nor any movement plays a part and the distances stay as
    // placed.
    grenade->Blast();
    EXPECT_FLOAT_EQ(bodies[0]->health(), 40) << "full damage, once for two colliders";
    // At 5.5 m the share is 1 - 1.5/6 = 0.75, so 45 of the 60 arrive and 55 health is left.
    EXPECT_NEAR(bodies[1]->health(), 100 - 60 * grenade->Falloff(5.5f), 1e-3f);
    EXPECT_FLOAT_EQ(far->health(), 100) << "outside the sphere";
    EXPECT_FLOAT_EQ(ownSide->health(), 40) << "a blast spares no side";
}

TEST_F(Projectiles, GrenadeBouncesAndExplodesAfterItsFuse) {
    GameObject* go = Object::Instantiate(Resources::LoadPrefab(WeaponContent::kGrenade), Vector3(0, 1, 0),
                                         Quaternion::Euler(-30, 0, 0));
    Ref<ProjectileGrenade> grenade = go->GetComponent<ProjectileGrenade>();
    Damageable* body = MakeTarget(Vector3(0, 1, 4));
    grenade->Init(Faction::Enemy, Damage(50), 6, 0, 8);
    float lowest = 10;
    for (int frame = 0; frame < 30 && grenade; ++frame) {
        StepFrames(1);
        // Checked again after the step, since the loop condition was tested before it and the
        // grenade may have gone off in between.
        if (grenade) lowest = std::min(lowest, grenade->transform()->position().y);
    }
    // The margin below the floor height allows for some sinking before the bounce turns it round;
    // without a bounce it would keep falling.
    EXPECT_GE(lowest, ProjectileGrenade::kFloor - 0.7f) << "it bounces off the floor";
    EXPECT_FLOAT_EQ(body->health(), 100) << "not yet";
    StepSeconds(1.5);
    EXPECT_FALSE(grenade) << "exploded";
    EXPECT_LT(body->health(), 100);
    EXPECT_FALSE(Object::FindObjectsOfType<ParticleSystem>().empty()) << "the explosion shows";
}

TEST_F(Projectiles, VolumeHurtsPerSecondWhileTheTargetStays) {
    auto* pool = Bare<ProjectileVolume>(Vector3(0, 0, 0));
    pool->Init(Faction::Enemy, Damage(10), 5, 0, 0);
    Damageable* body = MakeTarget(Vector3(0, 1, 0), 100, Faction::Hero);
    Collider* hitBox = HitCollider(body);

    // The rate is 10 per second and the whole walk is 100, 90 on entering, 80 after a second, 75
    // after half a second more, 65 on re-entering.
    pool->OnTriggerEnter(hitBox);
    EXPECT_NEAR(body->health(), 90, 1e-3f) << "a full second's worth at first contact";
    pool->OnTriggerEnter(hitBox);
    EXPECT_NEAR(body->health(), 90, 1e-3f) << "a second enter while inside adds nothing";
    StepSeconds(1);
    // A single call after a full second still costs 10: the amount follows the time passed and not
    // the number of calls, so the frame rate does not change the damage.
    pool->OnTriggerStay(hitBox);
    EXPECT_NEAR(body->health(), 80, 0.1f);
    StepSeconds(0.5);
    pool->OnTriggerStay(hitBox);
    EXPECT_NEAR(body->health(), 75, 0.1f);
    pool->OnTriggerExit(hitBox);
    EXPECT_EQ(pool->targetCount(), 0u);
    // Two seconds outside would cost 20 if the clock kept running; re-entering costs the entry
    // charge of 10 alone.
    StepSeconds(2);
    pool->OnTriggerEnter(hitBox);
    EXPECT_NEAR(body->health(), 65, 0.1f) << "re-entering deals another second at once";

    Damageable* ally = MakeTarget(Vector3(1, 1, 0), 100, Faction::Enemy);
    pool->OnTriggerEnter(HitCollider(ally));
    EXPECT_FLOAT_EQ(ally->health(), 100) << "its own side is left alone";

    body->TakeDamage(Damage(1000));
    ASSERT_TRUE(body->dead);
    // No exit is sent for the dead body, so the volume has to let go of it by itself. A count of
    // zero also shows that the ally, which entered and did not leave, is not being held.
    pool->OnTriggerStay(hitBox);
    EXPECT_EQ(pool->targetCount(), 0u) << "a dead target leaves the map";
}

TEST_F(Projectiles, VolumeThroughThePhysicsWorld) {
    GameObject* go = Object::Instantiate(Resources::LoadPrefab(WeaponContent::kAcidPool), Vector3(0, 0, 0),
                                         Quaternion::identity);
    go->GetComponent<ProjectileVolume>()->Init(Faction::Enemy, Damage(10), 5, 0, 0);
    Damageable* body = MakeTarget(Vector3(0, 1, 0), 100, Faction::Hero);
    // Kinematic, so the body takes part in the physics but stays in the pool instead of falling.
    body->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    StepSeconds(2);
    // 10 at first contact and 10 for each of the two seconds, about 70 left. The slack of 1.5
    // equals 0.15 s of damage, for contacts that begin or tick a little late.
    EXPECT_NEAR(body->health(), 100 - 10 - 2 * 10, 1.5f);
}

TEST_F(Projectiles, EachKindDiesByItsRule) {
    struct Case {
        const char* name;
        ProjectileDestroyCondition rule;
        float speed; // metres per second, moved by the test
        double aliveAt, deadAt;
    };
    // Range: 5 m/s covers the 20 m in 4 s, so it lives at 3.9 s (19.5 m) and is dead by 4.1 s
    // (20.5 m), well before its lifetime of 10. Never: after 30 s it is 150 m away and three
    // lifetimes old. A deadAt of -1 means that no death is expected.
    const Case cases[] = {
        {"age", ProjectileDestroyCondition::Age, 0, 9.9, 10.1},
        {"range", ProjectileDestroyCondition::Range, 5, 3.9, 4.1},
        {"never", ProjectileDestroyCondition::Never, 5, 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<ProjectileRigidbody> p = Bare<ProjectileRigidbody>();
        p->DestroyOn = c.rule;
        p->lifetime = 10;
        p->Init(Faction::Enemy, Damage(1), 20, 0, 0);
        const float start = Time::time;
        // Places the projectile by elapsed time instead of adding up steps, so no error builds up.
        // The Ref is tested on each pass because any step may destroy it.
        auto moveUntil = [&](double t) {
            while (p && Time::time - start < t) {
                p->transform()->SetPosition(Vector3(0, 1, c.speed * (Time::time - start)));
                StepFrames(1);
            }
        };
        moveUntil(c.aliveAt);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->alive());
        if (c.deadAt > 0) {
            moveUntil(c.deadAt);
            // Gone and present but no longer alive both count as dead; the object need not vanish
            // at the moment its life ends.
            EXPECT_FALSE(p && p->alive());
        }
        if (p) Object::Destroy(p->gameObject());
    }
}

} // namespace
} // namespace Grimward::Testing

namespace Grimward::Testing {
namespace {

TEST_F(Projectiles, EnemyProjectileTemplatesAreSkippedByShots) {
    const char* paths[] = {WeaponContent::kEnemyBolt, WeaponContent::kImpFireball, WeaponContent::kEnemySpit,
                           WeaponContent::kAcidPool, WeaponContent::kGrenade};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        auto prefab = Resources::LoadPrefab(path);
        ASSERT_NE(prefab, nullptr);
        GameObject* go = Object::Instantiate(prefab);
        EXPECT_NE(go->GetComponent<Projectile>(), nullptr);
        // A template without a collider cannot be struck by a ray, so the layer and tag rules
        // apply just to those that have one.
        if (go->GetComponent<Collider>()) {
            EXPECT_EQ(go->layer, LayerMask::IgnoreRaycast) << "hit-scan rays pass enemy projectiles by";
            ASSERT_NE(go->GetComponent<ColliderInfo>(), nullptr)
                << "other projectiles meet a tagged collider";
            EXPECT_EQ(go->GetComponent<ColliderInfo>()->colliderType, ColliderType::Projectile);
        }
    }
}

} // namespace
} // namespace Grimward::Testing

namespace Grimward::Testing {
namespace {

TEST_F(Projectiles, GrenadeLauncherThrowsScaledGrenadesOfItsOwner) {
    GameObject* go = GameObject::Create("Legionnaire");
    go->transform()->SetPosition(Vector3(0, 1.5f, 0));
    auto* launcher = go->AddComponent<GrenadeLauncher>();
    launcher->grenade = Resources::LoadPrefab(WeaponContent::kGrenade);
    launcher->damage = Damage(20);
    // The second argument scales damage: 20 x 1.5 = 30 on the grenade.
    launcher->Init(Faction::Enemy, 1.5f);
    launcher->ThrowGrenade();
    const auto thrown = Object::FindObjectsOfType<ProjectileGrenade>();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->faction(), Faction::Enemy);
    EXPECT_FLOAT_EQ(thrown[0]->damage().physical, 30);
    // The launcher passes its blast radius as the grenade's range, the same value that sets the
    // size of the blast sphere.
    EXPECT_FLOAT_EQ(thrown[0]->range(), launcher->blastRadius);
    // No frame is stepped after the throw, so the grenade is still at the launcher and its speed
    // along +z is still the full throw speed.
    EXPECT_EQ(thrown[0]->transform()->position(), Vector3(0, 1.5f, 0));
    EXPECT_NEAR(thrown[0]->velocity().z, launcher->throwSpeed, 1e-3f);
}

} // namespace
} // namespace Grimward::Testing
