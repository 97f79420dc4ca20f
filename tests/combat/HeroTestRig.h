#pragma once
// A small battle around the real hero: the battle scene, a map whose path runs straight along +z
// from the origin (one room, no templates), and the hero built by BuildHero with its real graph.
#include "tests/support/TestEnv.h"

#include "game/arsenal/WeaponSet.h"
#include "game/combat/battle/BattleScene.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/hero/Hero.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/ZVPath.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace HeroTesting {

using namespace Grimward;

// An enemy that stands still: enough for targets, reach and the hero's forward stop.
class StandingEnemy : public Enemy {
public:
    bool BasicAttack() override { return false; }
    void CancelAttack() override {}

protected:
    ActionMap GetActions() override { return {}; }
};

class HeroRig : public EngineTest {
protected:
    static constexpr float kPathLength = 60.0f;

    void SetUp() override {
        EngineTest::SetUp();
        BeforeHero();
        battle = GameObject::Create("Battle")->AddComponent<BattleScene>();
        GameObject* mapObject = GameObject::Create("Map");
        map = mapObject->AddComponent<Map>();
        room = GameObject::Create("Room", mapObject->transform())->AddComponent<GrimwardRoom>();
        map->rooms.push_back(room);
        for (float z = 0.0f; z <= kPathLength; z += 10.0f) {
            GameObject* waypoint = GameObject::Create("Waypoint", room->transform());
            waypoint->transform()->SetPosition(Vector3(0, 0, z));
            room->waypoints.push_back(waypoint->transform());
        }
        map->RebuildPath();
        battle->map = map;
        hero = BuildHero(nullptr);
        battle->hero = hero;
        animator = hero->m_animator.get();
        hero->StartCombat(Vector3::zero, WeaponSet(), true, 0.0f, false);
        hero->controlsLocked = false;
        StepFrames(2);
    }

    // Screen or input settings the hero must see when it starts.
    virtual void BeforeHero() {}

    Enemy* AddEnemy(Vector3 position) {
        GameObject* go = GameObject::Create("Enemy", room->transform());
        go->transform()->SetPosition(position);
        auto* health = go->AddComponent<Damageable>();
        health->faction = Faction::Enemy;
        health->Init(1.0f);
        auto* enemy = go->AddComponent<StandingEnemy>();
        enemy->damageable = health;
        room->enemies.push_back(enemy);
        return enemy;
    }

    std::string State() const {
        const int hash = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
        for (const char* name : {"Idle", "Run", "Shoot", "Melee", "Slide", "SlideMelee", "Dodge", "Pushed",
                                 "Dead", "LevelCompleted", "ChangeWeapon", "GloryKillDown", "GloryKill"})
            if (Animator::StringToHash(name) == hash) return name;
        return "?";
    }
    Vector3 Position() const { return hero->transform()->position(); }
    // Steps until the base layer settles in `state` (or the limit passes).
    bool StepUntilIn(const std::string& state, int limit = 90) {
        for (int i = 0; i < limit; ++i) {
            if (State() == state && !animator->IsInTransition(0)) return true;
            StepFrames(1);
        }
        return false;
    }

    BattleScene* battle = nullptr;
    Map* map = nullptr;
    GrimwardRoom* room = nullptr;
    Hero* hero = nullptr;
    Animator* animator = nullptr;
};

} // namespace HeroTesting
