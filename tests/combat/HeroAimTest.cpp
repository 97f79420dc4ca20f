// The autopilot's hero with a real rifle against a body as low as a hound: the shots must reach it
// both at a distance and when it stands against the hero, where the barrel reaches past it.
#include "tests/combat/HeroTestRig.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/combat/hero/AutoRunner.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/content/CombatContent.h"

#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

using namespace HeroTesting;

namespace {

// Adds to the rig what shooting needs: the weapon table, the registered weapon content and a
// filled object pool. BeforeHero runs before the rig builds the hero, so these are in place when
// it starts.
class HeroAimTest : public HeroRig {
protected:
    void BeforeHero() override {
        WeaponManager::Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
        RegisterWeaponContent();
        pool = GameObject::Create("CombatObjectsPool")->AddComponent<CombatObjectsPool>();
        pool->Fill();
        CombatObjectsPool::ME = pool;
    }
    void TearDown() override {
        // The pool pointer and the weapon table are static and would outlive the test's objects,
        // so both are emptied before the base class tears down.
        CombatObjectsPool::ME = nullptr;
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        HeroRig::TearDown();
    }

    void ArmWithRifle() {
        std::shared_ptr<Weapon> rifle;
        // The loop does not stop at a match, so with several matching rows the last one wins.
        for (const auto& row : WeaponManager::weaponDB)
            if (row->shardType == ItemType::w_assault01) rifle = row->CreateWeapon();
        ASSERT_TRUE(rifle);
        const std::shared_ptr<Weapon> list[] = {rifle};
        // The rig has already started combat with an empty weapon set; this second start hands
        // over the rifle, and the controls are unlocked again after it.
        hero->StartCombat(Vector3::zero, WeaponSet(list), true, 0.0f, false);
        hero->controlsLocked = false;
        StepFrames(2);
    }

    // A standing body of a hound's size: a metre-tall capsule on the ground.
    Damageable* AddHound(float distance) {
        Enemy* enemy = AddEnemy(Vector3(0, 0, distance));
        auto* body = enemy->gameObject()->AddComponent<CapsuleCollider>();
        body->radius = 0.35f;
        body->height = 1.0f;
        // Half the height: the capsule spans 0 to 1 above the ground.
        body->center = Vector3(0, 0.5f, 0);
        Damageable* health = enemy->damageable.get();
        health->baseHealth = 60;
        health->collider = body;
        health->Init(1.0f);
        auto* info = enemy->gameObject()->AddComponent<ColliderInfo>();
        info->colliderType = ColliderType::Enemy;
        info->damageable = health;
        return health;
    }

    CombatObjectsPool* pool = nullptr;
};

TEST_F(HeroAimTest, AutopilotRifleKillsALowBodyNearAndFar) {
    ArmWithRifle();
    AutoRunner* autopilot = AttachAutoRunner(hero);
    autopilot->SetAutoplay(true);
    for (const float distance : {0.8f, 6.0f}) {
        Damageable* hound = AddHound(distance);
        // Gives up after eight seconds' worth of frames at 30 a second.
        for (int i = 0; i < 30 * 8 && !hound->dead; ++i) StepFrames(1);
        EXPECT_TRUE(hound->dead) << "at " << distance << " m: health left " << hound->health();
        // The body is removed and a second passes before the next distance, so the near hound
        // cannot take the shots meant for the far one.
        Object::Destroy(hound->gameObject());
        StepSeconds(1);
    }
}

} // namespace
