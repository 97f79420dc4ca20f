// Enemies on a baked room: they walk to the hero and strike; a hero they cannot reach is still faced
// and struck once in reach.
#include <gtest/gtest.h>

#include "game/combat/enemies/Zombie.h"
#include "tests/combat/EnemyFixture.h"

#include "engine/nav/NavMeshAgent.h"

namespace Grimward {
namespace {

class EnemyWalk : public EnemyTest {
protected:
    // A 24 x 24 floor; with `gap`, a 4 m wide trench cut across it at z = 0.
    void BakeRoom(bool gap) {
        NavMeshBuildSource room;
        if (gap) {
            room.AddBox(Vector3(0, -0.25f, -7), Vector3(24, 0.5f, 10));
            room.AddBox(Vector3(0, -0.25f, 7), Vector3(24, 0.5f, 10));
        } else {
            room.AddBox(Vector3(0, -0.25f, 0), Vector3(24, 0.5f, 24));
        }
        ASSERT_TRUE(NavMesh::Bake(room));
    }
    // Fights for up to `seconds`; returns the time when the enemy first came within `reach`.
    float RunUntilWithin(Enemy* enemy, float reach, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            StepFrames(1);
            if (enemy->distanceToHero() < reach) return static_cast<float>(frame) / 30.0f;
        }
        return -1.0f;
    }
};

TEST_F(EnemyWalk, ZombieWalksToTheHeroAndBites) {
    BakeRoom(false);
    hero->transform()->SetPosition(Vector3(4, 0, 8));
    auto* zombie = Spawn<Zombie>("EnemyZombie", 8.0f); // at z = -8
    zombie->teleportDisabled = true;
    zombie->staggerChance = 0;
    zombie->StartCombat();
    const float arrived = RunUntilWithin(zombie, zombie->weapon->range, 20.0f);
    ASSERT_GE(arrived, 0.0f) << "still " << zombie->distanceToHero() << " m away";
    // About 16.5 m at 1.7 m/s, with thinking pauses between walks.
    EXPECT_GT(arrived, 6.0f);
    EXPECT_LT(arrived, 16.0f);
    EXPECT_NEAR(zombie->transform()->position().y, 0.0f, 0.15f) << "on the floor (within a nav cell)";
    Vector3 toHero = hero->transform()->position() - zombie->transform()->position();
    toHero.y = 0;
    const float before = heroHealth->health();
    StepSeconds(4.0);
    EXPECT_LT(heroHealth->health(), before) << "the bite landed";
    EXPECT_GT(Vector3::Dot(zombie->transform()->forward(), toHero.normalized()), 0.8f) << "faces the hero";
}

TEST_F(EnemyWalk, HoundOutrunsTheZombie) {
    BakeRoom(false);
    hero->transform()->SetPosition(Vector3(0, 0, 8));
    auto* zombie = Spawn<Zombie>("EnemyZombie", 8.0f);
    zombie->teleportDisabled = true;
    zombie->transform()->SetPosition(Vector3(-3, 0, -8));
    auto* hound = Spawn<Zombie>("DobermanZombie", 8.0f);
    hound->transform()->SetPosition(Vector3(3, 0, -8));
    zombie->StartCombat();
    hound->StartCombat();
    const float houndArrived = RunUntilWithin(hound, hound->weapon->range, 15.0f);
    ASSERT_GE(houndArrived, 0.0f);
    EXPECT_GT(zombie->distanceToHero(), hound->distanceToHero() + 3.0f);
}

TEST_F(EnemyWalk, UnreachableHeroIsFacedAndStruckOnceInReach) {
    BakeRoom(true);
    hero->transform()->SetPosition(Vector3(3, 0, 4)); // across the trench
    auto* zombie = Spawn<Zombie>("EnemyZombie", 8.0f);
    zombie->teleportDisabled = true;
    zombie->staggerChance = 0;
    zombie->StartCombat();
    StepSeconds(12.0);
    // It went as near as the floor allows and waits at the trench's edge, facing the hero.
    EXPECT_GT(zombie->transform()->position().z, -3.5f);
    EXPECT_LT(zombie->transform()->position().z, -1.5f);
    EXPECT_GT(zombie->distanceToHero(), zombie->weapon->range);
    Vector3 toHero = hero->transform()->position() - zombie->transform()->position();
    toHero.y = 0;
    EXPECT_GT(Vector3::Dot(zombie->transform()->forward(), toHero.normalized()), 0.9f);
    EXPECT_EQ(heroHealth->health(), heroHealth->maxHealth());

    // The hero steps to the edge within reach: the zombie bites across the trench.
    Vector3 edge = zombie->transform()->position() + toHero.normalized() * 1.2f;
    hero->transform()->SetPosition(edge);
    StepSeconds(4.0);
    EXPECT_LT(heroHealth->health(), heroHealth->maxHealth());

    // It stays a target the hero can finish: killing it counts.
    zombie->damageable->TakeDamage(Damage(1e6f));
    EXPECT_TRUE(zombie->isDead());
    EXPECT_FALSE(zombie->navAgent()->isActiveAndEnabled()) << "the corpse leaves the crowd";
}

TEST_F(EnemyWalk, OffTheMeshEnemyStillTurnsAndStrikes) {
    BakeRoom(false);
    hero->transform()->SetPosition(Vector3(0, 0, 40)); // far off the floor
    auto* zombie = Spawn<Zombie>("EnemyZombie", 0.0f);
    zombie->transform()->SetPosition(Vector3(0, 0, 38.8f));
    zombie->transform()->SetRotation(Quaternion::LookRotation(Vector3(1, 0, 0)));
    zombie->teleportDisabled = true;
    zombie->staggerChance = 0;
    zombie->StartCombat();
    StepSeconds(4.0);
    EXPECT_GT(zombie->transform()->forward().z, 0.9f) << "turned to the hero";
    EXPECT_LT(heroHealth->health(), heroHealth->maxHealth());
}

} // namespace
} // namespace Grimward
