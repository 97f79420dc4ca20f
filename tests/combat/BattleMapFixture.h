/*
 * Gives tests a CombatObjectsPool filled with rooms and enemies, on top of the engine environment.
 * SetUp registers the content and generators and then fills the pool; TearDown clears the
 * navigation mesh after the engine is down. Tests reach everything through the pool pointer.
 */
#pragma once
// Battle maps built from the game's own room and enemy templates through the real catalogue.
#include "game/combat/battle/CombatObjectsPool.h"
#include "game/combat/battle/GrimwardRoom.h"
#include "game/combat/battle/Map.h"
#include "game/combat/battle/MapGenerators.h"
#include "game/content/CombatContent.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "tests/support/TestEnv.h"

namespace Grimward {

class BattleMapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration comes before Fill; a test that registers more content later has to call
        // Fill again.
        RegisterRoomContent();
        RegisterEnemyContent();
        RegisterMapGenerators();
        GameObject* go = GameObject::Create("Pool");
        pool = go->AddComponent<CombatObjectsPool>();
        pool->Fill();
    }
    void TearDown() override {
        EngineTest::TearDown();
        NavMesh::Clear();
    }

    CombatObjectsPool* pool = nullptr;
};

} // namespace Grimward
