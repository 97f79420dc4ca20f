// A room's enemies start fighting the moment the room is entered, while the hero still stands before
// its door: the door must be open by then, or the hero fires at a closed door and sees nothing of the
// fight but the health bars peeking over it.
#include "tests/combat/BattleMapFixture.h"

#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/battle/Door.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/enemies/Legionnaire.h"
#include "game/combat/weapons/ProjectileHitScan.h"
#include "game/combat/weapons/ProjectileRigidbody.h"
#include "game/content/WeaponContent.h"
#include "game/missions/Level.h"
#include "game/missions/SpeciesDB.h"

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>
#include <utility>

namespace Grimward {
namespace {

class RoomDoorTest : public BattleMapTest {
protected:
    // A hero's body for the rooms' triggers: a kinematic capsule tagged Hero.
    Transform* MakeHeroBody(const Vector3& position) {
        GameObject* go = GameObject::Create("Hero");
        go->transform()->SetPosition(position);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->center = Vector3(0, 1, 0);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<ColliderInfo>()->colliderType = ColliderType::Hero;
        return go->transform();
    }
};

TEST_F(RoomDoorTest, EachFightRoomsDoorOpensAsTheRoomIsEntered) {
    Level level("CA1L1", 0, 1.1f, RoomSpeciesList{{SpeciesDB::Zombie}});
    level.customLevel = "Level1combatTutor";
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->rooms.size(), 3u);
    map->Init(nullptr, nullptr);

    // The hero runs the path; wherever a room turns on, the hero stops there (as the autopilot does
    // once enemies are in range) and that room's door must open by itself.
    Transform* hero = MakeHeroBody(Vector3(0, 0, 8));
    StepFrames(1);
    for (std::size_t i = 1; i < map->rooms.size(); ++i) {
        GrimwardRoom* room = map->rooms[i].get();
        ASSERT_NE(room, nullptr);
        for (int frame = 0; frame < 30 * 20 && !room->gameObject()->activeSelf(); ++frame) {
            hero->SetPosition(hero->position() + Vector3(0, 0, 0.15f));
            StepFrames(1);
        }
        ASSERT_TRUE(room->gameObject()->activeSelf()) << room->gameObject()->name << " was never entered";
        Door* door = room->GetComponentInChildren<Door>();
        ASSERT_NE(door, nullptr) << room->gameObject()->name;
        ASSERT_TRUE(door->lowerPart);
        EXPECT_LT(hero->position().z, door->transform()->position().z) << "entered before its door";
        StepSeconds(1.5);
        // Out of the doorway: the sinking part under the floor, a rising one (if any) above the frame.
        Transform* lower = door->lowerPart.get();
        EXPECT_LE(lower->position().y + lower->lossyScale().y / 2, 0.01f) << room->gameObject()->name;
        if (Transform* upper = door->upperPart.get()) {
            EXPECT_GE(upper->position().y - upper->lossyScale().y / 2, 3.2f) << room->gameObject()->name;
        }
    }
}

// Knock-backs, pushes and clips move a body by themselves: it still stays inside its room's walls and
// on its side of the next room's closed door (hidden with its room), and passes once that door opens.
TEST_F(RoomDoorTest, PushedEnemiesStayInsideTheWallsAndShortOfAClosedDoor) {
    Level level("CA1L1", 0, 1.1f, RoomSpeciesList{{SpeciesDB::Zombie}});
    level.customLevel = "Level1combatTutor";
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->rooms.size(), 2u);
    ASSERT_TRUE(NavMesh::isBaked());
    GrimwardRoom* room = map->rooms[0].get();
    Transform* floor = room->transform()->Find("Floor");
    Door* door = map->rooms[1]->GetComponentInChildren<Door>(true);
    ASSERT_TRUE(floor && door);
    ASSERT_FALSE(map->rooms[1]->gameObject()->activeSelf()) << "the next room waits hidden";
    const Vector3 centre = floor->position();
    const float halfWidth = floor->lossyScale().x / 2;
    const float doorZ = door->transform()->position().z;

    struct Case {
        const char* name;
        Vector3 start; // relative to the floor's centre line, z from the door
        Vector3 force;
        bool dead;
    };
    const Case cases[] = {
        {"into the right wall", {0, 0, -4}, {60, 0, 0}, false},
        {"into the left wall", {0, 0, -4}, {-60, 0, 0}, false},
        {"at the closed door", {0, 0, -3}, {0, 0, 60}, false},
        {"into the corner by the door", {1, 0, -2}, {40, 0, 40}, false},
        {"a corpse at the closed door", {0, 0, -3}, {0, 0, 60}, true},
    };
    GameObject* go = Object::Instantiate(Resources::LoadPrefab("Combat/Enemies/EnemyZombie"));
    ASSERT_NE(go, nullptr);
    auto* enemy = go->GetComponent<Enemy>();
    EnemyRootMotion* motion = enemy->rootMotion.get();
    ASSERT_NE(motion, nullptr);
    const float radius = motion->bodyRadius();
    ASSERT_GT(radius, 0.1f);
    auto push = [&](const Vector3& start, const Vector3& force) {
        go->transform()->SetPosition(Vector3(centre.x + start.x, 0, doorZ + start.z));
        motion->AddForce(force);
        for (int frame = 0; frame < 45; ++frame) motion->Step(1.0f / 30);
        return go->transform()->position();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy->damageable->dead = c.dead;
        const Vector3 end = push(c.start, c.force);
        EXPECT_LE(std::abs(end.x - centre.x), halfWidth - radius + 0.05f) << end.x;
        EXPECT_LE(end.z, doorZ - radius + 0.05f) << end.z;
        EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    }
    enemy->damageable->dead = false;
    door->OpenDoor();
    EXPECT_GT(push({0, 0, -3}, {0, 0, 60}).z, doorZ + 1) << "an open doorway lets it through";
}

// The Legionnaire's charge and retreat move its body outside the root-motion step; a closed door
// still stops it and an open one lets it through.
TEST_F(RoomDoorTest, ChargingLegionnaireStopsShortOfAClosedDoor) {
    Level level("CA1L1", 0, 1.1f, RoomSpeciesList{{SpeciesDB::Zombie}});
    level.customLevel = "Level1combatTutor";
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->rooms.size(), 2u);
    Transform* floor = map->rooms[0]->transform()->Find("Floor");
    Door* door = map->rooms[1]->GetComponentInChildren<Door>(true);
    ASSERT_TRUE(floor && door);
    const float doorZ = door->transform()->position().z;
    GameObject* go = Object::Instantiate(Resources::LoadPrefab("Combat/Enemies/Legionnaire"));
    ASSERT_NE(go, nullptr);
    auto* legionnaire = go->GetComponent<Legionnaire>();
    ASSERT_TRUE(legionnaire && legionnaire->rootMotion);
    const float radius = legionnaire->rootMotion->bodyRadius();
    auto charge = [&] {
        go->transform()->SetPosition(Vector3(floor->position().x, 0, doorZ - 3));
        go->transform()->SetRotation(Quaternion::identity); // facing the door
        for (int frame = 0; frame < 60; ++frame) legionnaire->MoveForward(0.25f);
        return go->transform()->position().z;
    };
    EXPECT_LE(charge(), doorZ - radius + 0.05f);
    door->OpenDoor();
    EXPECT_GT(charge(), doorZ + 1) << "an open doorway lets it through";
}

// Shots meet a closed door's panel as they meet a wall, both ways: the hero's hit-scan ray and an
// enemy's bolt flying through the physics world. Once the panel has sunk they pass to the far side.
TEST_F(RoomDoorTest, ClosedDoorsStopShotsBothWaysAndOpenOnesLetThemThrough) {
    RegisterWeaponContent();
    Level level("CA1L1", 0, 1.1f, RoomSpeciesList{{SpeciesDB::Zombie}});
    level.customLevel = "Level1combatTutor";
    Map* map = level.GetMap(nullptr, nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->rooms.size(), 2u);
    // The room is shown (its enemies would be) while the hero has not yet reached the door's sensor.
    map->rooms[1]->gameObject()->SetActive(true);
    Door* door = map->rooms[1]->GetComponentInChildren<Door>();
    ASSERT_NE(door, nullptr);
    StepFrames(1);
    const Vector3 at = door->transform()->position();
    auto body = [](const Vector3& position, Faction faction) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(1, 2, 1);
        auto* health = go->AddComponent<Damageable>();
        health->baseHealth = 100;
        health->faction = faction;
        health->collider = box;
        health->Init(1);
        auto* info = go->AddComponent<ColliderInfo>();
        info->colliderType = faction == Faction::Hero ? ColliderType::Hero : ColliderType::Enemy;
        info->damageable = health;
        return health;
    };
    auto heroShot = [&] {
        Damageable* enemy = body(at + Vector3(0, 1, 3), Faction::Enemy);
        GameObject* go =
            Object::Instantiate(Resources::LoadPrefab(WeaponContent::TracerPath(WeaponContent::Kind::Rifle)),
                                at + Vector3(0, 1, -4), Quaternion::identity);
        go->GetComponent<ProjectileHitScan>()->Init(Faction::Hero, Damage(10), 20, 0, 100);
        const float health = enemy->health();
        Object::Destroy(enemy->gameObject());
        return health;
    };
    auto enemyBolt = [&] {
        Damageable* hero = body(at + Vector3(0, 1, -3), Faction::Hero);
        GameObject* go = Object::Instantiate(Resources::LoadPrefab(WeaponContent::kEnemyBolt),
                                             at + Vector3(0, 1, 3), Quaternion::Euler(0, 180, 0));
        go->GetComponent<ProjectileRigidbody>()->Init(Faction::Enemy, Damage(25), 20, 0, 20);
        StepSeconds(1);
        const float health = hero->health();
        Object::Destroy(hero->gameObject());
        return health;
    };
    EXPECT_FLOAT_EQ(heroShot(), 100) << "the ray stopped at the panel";
    EXPECT_FLOAT_EQ(enemyBolt(), 100) << "the bolt burst on the panel";
    door->OpenDoor();
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(heroShot(), 90);
    EXPECT_FLOAT_EQ(enemyBolt(), 75);
}

// Enemies stand where the room's spawn points put them: every point on the room's floor, inside its
// walls and clear of them by a body's width.
TEST_F(RoomDoorTest, FightRoomsSpawnEnemiesOnTheirFloorInsideTheWalls) {
    using Pool = CombatObjectsPool;
    const std::pair<const char*, const char*> rooms[] = {
        {Pool::kRoomsFolder, "RoomGenericHall"}, {Pool::kRoomsFolder, "RoomGenericCrossing"},
        {Pool::kRoomsFolder, "RoomSmallStore"},  {Pool::kRoomsFolder, "RoomLongCorridor"},
        {Pool::kRoomsFolder, "RoomArenaPit"},    {Pool::kArenaRoomsFolder, "ArenaPit"},
    };
    for (const auto& [folder, name] : rooms) {
        SCOPED_TRACE(name);
        GameObject* go = Object::Instantiate(Resources::LoadPrefab(std::string(folder) + "/" + name));
        ASSERT_NE(go, nullptr);
        go->transform()->SetPosition(Vector3(3, 0, 40)); // anywhere along a map
        auto* room = go->GetComponent<GrimwardRoom>();
        Transform* floor = go->transform()->Find("Floor");
        ASSERT_TRUE(room && floor);
        const Vector3 centre = floor->position(), size = floor->lossyScale();
        const float top = centre.y + size.y / 2, margin = 0.5f;
        const auto points = room->GetSpawnPoints(12);
        ASSERT_EQ(points.size(), 12u);
        for (const Vector3& p : points) {
            EXPECT_NEAR(p.y, top, 1e-3f);
            EXPECT_LE(std::abs(p.x - centre.x), size.x / 2 - margin) << p.x;
            EXPECT_LE(std::abs(p.z - centre.z), size.z / 2 - margin) << p.z;
        }
        Object::DestroyImmediate(go);
    }
}

} // namespace
} // namespace Grimward
