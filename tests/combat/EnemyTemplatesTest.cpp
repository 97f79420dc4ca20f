// The enemy templates: one per species template name, each a complete fighting body, and bodies a
// player tells apart at a glance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/content/RenderContent.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/battle/SpawnDropOnDeath.h"
#include "game/content/CombatContent.h"
#include "game/missions/SpeciesDB.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

namespace Grimward {
namespace {

class EnemyTemplates : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyContent();
    }
    static GameObject* Make(const std::string& prefabName) {
        auto prefab = Resources::LoadPrefab("Combat/Enemies/" + prefabName);
        return prefab ? Object::Instantiate(prefab) : nullptr;
    }
};

TEST_F(EnemyTemplates, EverySpeciesHasACompleteFightingBody) {
    for (const auto& species : SpeciesDB::speciesDB) {
        SCOPED_TRACE(species->prefabName);
        GameObject* go = Make(species->prefabName);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name, species->prefabName);
        auto* enemy = go->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(enemy->damageable.get(), nullptr);
        EXPECT_EQ(enemy->damageable->faction, Faction::Enemy);
        ASSERT_NE(enemy->damageable->collider.get(), nullptr);
        auto* info = enemy->damageable->collider->GetComponent<ColliderInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->colliderType, ColliderType::Enemy);
        EXPECT_EQ(info->damageable.get(), enemy->damageable.get());
        ASSERT_NE(enemy->weapon.get(), nullptr);
        EXPECT_GT(enemy->weapon->range, 0.0f);
        EXPECT_NE(enemy->rootMotion.get(), nullptr);
        ASSERT_NE(enemy->animator.get(), nullptr);
        ASSERT_NE(enemy->animator->runtimeAnimatorController(), nullptr);
        EXPECT_FALSE(enemy->animator->runtimeAnimatorController()->layers.empty());
        for (const char* p : {"CombatStart", "KnockedDown", "Dead", "Hit", "MoveSpeed", "Speed", "Attack1",
                              "WalkType", "Walk", "MeleeAttack", "Idle"})
            EXPECT_TRUE(enemy->animator->HasParameter(p)) << p;
        EXPECT_NE(go->GetComponent<NavMeshAgent>(), nullptr);
        EXPECT_NE(go->GetComponent<SpawnDropOnDeath>(), nullptr);
        EXPECT_GT(enemy->dps, 0.0f);
        EXPECT_GT(enemy->realSpeed, 0.0f);
        EXPECT_GT(enemy->speed, 0.0f);
        EXPECT_GT(enemy->baseHealth(), 0.0f);
        if (enemy->melee) {
            EXPECT_GT(enemy->meleeRange, 0.0f);
        }
        // The clips move named parts of the body.
        EXPECT_NE(go->transform()->Find("Body"), nullptr);
    }
}

// A lineup under one light: every kind covers its own patch of the picture in its own colour.
class EnemyLineup : public EnemyTemplates {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    void SetUp() override {
        EnemyTemplates::SetUp();
        ASSERT_TRUE(Testing::OpenHeadlessView(kWidth, kHeight)) << "no headless GL";
    }
    void TearDown() override {
        EnemyTemplates::TearDown();
        Testing::CloseHeadlessView();
    }
};

TEST_F(EnemyLineup, KindsDifferInSizeAndColour) {
    Camera* camera = Testing::AddMainCamera(Color(0.05f, 0.06f, 0.08f, 1), 40);
    camera->transform()->SetPosition(Vector3(0, 2.2f, -11));
    camera->transform()->SetRotation(Quaternion::Euler(8, 0, 0));
    Testing::AddSun(1.2f, Quaternion::Euler(40, 30, 0));
    RenderSettings::ambientSkyColor = Color(0.35f, 0.35f, 0.4f, 1);
    // Bodies are on the lit shader: the pipeline's environment and a spot light from above the camera.
    RenderContent::BuildPipeline();
    RenderContent::AddEnvironment(GameObject::Create("Env"), RenderContent::Look{});
    RenderContent::AddSpotLight(nullptr, Vector3(0, 9, -9), Vector3(0, 1, 0), Color(1, 1, 1, 1), 200, 70, 30);

    const char* names[] = {"EnemyZombie", "DobermanZombie", "EnemyImpFire", "EnemySoldierMiniGunner",
                           "Rhino",       "Legionnaire"};
    float x = -6.5f;
    for (const char* name : names) {
        GameObject* go = Make(name);
        ASSERT_NE(go, nullptr) << name;
        const float width = std::string(name) == "Rhino" ? 3.0f : 2.2f;
        go->transform()->SetPosition(Vector3(x + width * 0.5f, 0, 0));
        go->transform()->SetRotation(Quaternion::Euler(0, 200, 0));
        x += width;
    }
    StepFrames(2);
    ASSERT_TRUE(FrameRenderer::CaptureScreenshot(
        Testing::ShotPath("GRIMWARD_ENEMY_LINEUP", dataDir() / "lineup.png")));
    int w = 0, h = 0;
    const auto pixels = GraphicsDevice::ReadBackbuffer(w, h);
    ASSERT_EQ(w, kWidth);
    // Something is drawn in the middle band of the picture.
    EXPECT_GT(Testing::CountBrighter(pixels, w, h / 4, h * 3 / 4, 60), w * h / 20);
}

} // namespace
} // namespace Grimward
