#pragma once
// Fixture of the weapon, projectile and drop tests: the real catalogue and battle templates, the
// battle template catalogue in the scene, and helpers for targets and walls.
#include "tests/support/TestEnv.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponLoader.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/content/CombatContent.h"
#include "game/foundation/EnumNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <string>

namespace Grimward::Testing {

class BattleWeaponsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WeaponManager::Init(WeaponLoader::Load("Configs/weapons", "Configs/weaponLevels"));
        RegisterWeaponContent();
        GameObject* poolObject = GameObject::Create("CombatObjectsPool");
        pool = poolObject->AddComponent<CombatObjectsPool>();
        pool->Fill();
        CombatObjectsPool::ME = pool;
    }

    void TearDown() override {
        CombatObjectsPool::ME = nullptr;
        WeaponManager::Init(std::vector<std::shared_ptr<WeaponProto>>{});
        EngineTest::TearDown();
    }

    // A fresh weapon of a catalogue model (level 1, its starting stars).
    static std::shared_ptr<Weapon> MakeWeapon(ItemType type) {
        for (const auto& row : WeaponManager::weaponDB)
            if (row->shardType == type) return row->CreateWeapon();
        ADD_FAILURE() << "no catalogue row " << EnumName(type);
        return nullptr;
    }

    // A battle weapon of the model, set up from the arsenal weapon, aimed along +z from `at`.
    RangedWeapon* MakeRanged(const std::shared_ptr<Weapon>& weapon, Vector3 at = Vector3(0, 1, 0)) {
        RangedWeapon* ranged = pool->GetWeapons(weapon);
        if (ranged) {
            ranged->transform()->SetPosition(at);
            ranged->transform()->SetRotation(Quaternion::identity);
        }
        return ranged;
    }

    // A body with a box hit collider tagged Enemy, centred at `at`.
    static Damageable* MakeTarget(Vector3 at, float health = 100, Faction faction = Faction::Enemy) {
        GameObject* go = GameObject::Create("Target");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(1, 2, 1);
        auto* body = go->AddComponent<Damageable>();
        body->baseHealth = health;
        body->faction = faction;
        body->collider = box;
        body->Init(1);
        auto* info = go->AddComponent<ColliderInfo>();
        info->colliderType = ColliderType::Enemy;
        info->damageable = body;
        return body;
    }

    // A wide slab across the z axis at `z`, tagged Wall (or untagged).
    static GameObject* MakeWall(float z, bool tagged = true) {
        GameObject* go = GameObject::Create("Wall");
        go->transform()->SetPosition(Vector3(0, 1, z));
        go->AddComponent<BoxCollider>()->size = Vector3(10, 4, 0.2f);
        if (tagged) go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Wall;
        return go;
    }

    CombatObjectsPool* pool = nullptr;
};

} // namespace Grimward::Testing
