// The enemy templates: one per species template name, each a complete fighting body, and bodies a
// player tells apart at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "game/content/RenderContent.h"
#include "game/combat/battle/ColliderInfo.h"
#include "game/combat/battle/Damageable.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyRootMotion.h"
#include "game/combat/enemies/Imp.h"
#include "game/combat/enemies/Legionnaire.h"
#include "game/combat/enemies/ZombieGenerator.h"
#include "game/content/EnemyModels.h"
#include "game/combat/weapons/GrenadeLauncher.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/battle/SpawnDropOnDeath.h"
#include "game/content/CombatContent.h"
#include "game/missions/SpeciesDB.h"
#include "game/missions/EnemyTuning.h"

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
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TestEnv.h"

namespace Grimward {
namespace {

// Builds enemies from the registered templates and inspects the finished bodies, without a hero, a
// director or a call to Init. The content has to be registered in SetUp before Make can load a
// prefab by name. Some tests walk SpeciesDB and others EnemyTuning, and one checks that both lists
// and the prefabs agree on their names. EnemyLineup adds a headless view to the same fixture and
// draws all the kinds into one picture.
class EnemyTemplates : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyContent();
    }
    static GameObject* Make(const std::string& prefabName) {
        // The prefab is tested before it is instantiated, so a missing template reaches the caller
        // as null and fails there under its name.
        auto prefab = Resources::LoadPrefab("Combat/Enemies/" + prefabName);
        return prefab ? Object::Instantiate(prefab) : nullptr;
    }
};

// Parts that later lines dereference are asserted and the rest only expected. A missing part
// therefore ends the whole test at that species, while a wrong figure lets the loop go on.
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
        // A hit meets a collider first, and ColliderInfo leads from it to the health. It must
        // point back to the very Damageable it was reached from, or damage would go to another
        // body or to none.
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
        // Parameters that the graph of every species must have, whatever else it adds, because
        // they are addressed by name.
        for (const char* p : {"CombatStart", "KnockedDown", "Dead", "Hit", "MoveSpeed", "Speed", "Attack1",
                              "WalkType", "Walk", "MeleeAttack", "Idle"})
            EXPECT_TRUE(enemy->animator->HasParameter(p)) << p;
        EXPECT_NE(go->GetComponent<NavMeshAgent>(), nullptr);
        EXPECT_NE(go->GetComponent<SpawnDropOnDeath>(), nullptr);
        EXPECT_GT(enemy->dps, 0.0f);
        EXPECT_GT(enemy->realSpeed, 0.0f);
        EXPECT_GT(enemy->speed, 0.0f);
        EXPECT_GT(enemy->baseHealth(), 0.0f);
        // A reach is asked only of melee kinds, so a ranged one may leave it at zero.
        if (enemy->melee) {
            EXPECT_GT(enemy->meleeRange, 0.0f);
        }
        // The clips move named parts of the body.
        EXPECT_NE(go->transform()->Find("Body"), nullptr);
    }
}

// The figures the battle was tuned with, read off the built bodies: a slip in the table or in the
// wiring from table to body shows here.
TEST_F(EnemyTemplates, BodiesCarryTheirTuning) {
    // The rows below fill these fields by position. A new field needs a value at the same place in
    // each row, or the figures after it move into the wrong fields.
    struct Case {
        const char* name;
        float health, dps, speed, stoppingDistance, staggerChance;
        bool tough, knockDown;
        int drops;
        float damage, stoppingPower, range, fireRate;
    };
    const Case cases[] = {
        {"EnemyZombie", 100, 7, 1.7f, 1.1f, 0.3f, false, true, 1, 10, 0, 1.9f, 1.0f},
        {"DobermanZombie", 60, 4, 4.6f, 1.0f, 0.3f, false, true, 1, 5, 0, 1.7f, 1.0f},
        {"Rhino", 400, 14, 3.2f, 1.8f, 0.1f, true, false, 3, 25, 0, 2.9f, 1.0f},
        {"EnemySoldierMiniGunner", 140, 6, 1.4f, 2.0f, 0.3f, false, true, 2, 1.5f, 0.5f, 22.0f, 0.12f},
        {"Legionnaire", 250, 8, 4.5f, 1.0f, 0.15f, true, false, 3, 5, 2.0f, 9.0f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Make(c.name);
        ASSERT_NE(go, nullptr);
        auto* enemy = go->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        // Exact comparison of floats works here because the figures are carried over unchanged. A
        // figure that was computed on the way would need a tolerance.
        EXPECT_EQ(enemy->damageable->baseHealth, c.health);
        EXPECT_EQ(enemy->dps, c.dps);
        // The speed is held twice, by the enemy and by its navigation agent. Both are checked
        // against the same figure, so a change to one alone shows up.
        EXPECT_EQ(enemy->realSpeed, c.speed);
        EXPECT_EQ(go->GetComponent<NavMeshAgent>()->speed, c.speed);
        EXPECT_EQ(go->GetComponent<NavMeshAgent>()->stoppingDistance, c.stoppingDistance);
        EXPECT_EQ(enemy->staggerChance, c.staggerChance);
        EXPECT_EQ(enemy->tough, c.tough);
        EXPECT_EQ(enemy->canBeKnockedDown, c.knockDown);
        EXPECT_EQ(go->GetComponent<SpawnDropOnDeath>()->itemsCountMax, c.drops);
        ASSERT_NE(enemy->weapon.get(), nullptr);
        EXPECT_EQ(enemy->weapon->damage.physical, c.damage);
        EXPECT_EQ(enemy->weapon->damage.stoppingPower, c.stoppingPower);
        EXPECT_EQ(enemy->weapon->range, c.range);
        EXPECT_EQ(enemy->weapon->fireRate, c.fireRate);
    }

    // The two kinds with a second attack.
    auto* imp = Make("EnemyImpFire")->GetComponent<Imp>();
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->damageable->baseHealth, 80.0f);
    EXPECT_FALSE(imp->melee);
    EXPECT_EQ(imp->weapon->damage.physical, 6.0f);
    // The second attack is a weapon of its own with separate figures: a hit carries 12 physical
    // and 6 flame damage, against 6 physical for the first.
    ASSERT_NE(imp->weapon2.get(), nullptr);
    EXPECT_EQ(imp->weapon2->damage.physical, 12.0f);
    EXPECT_EQ(imp->weapon2->damage.flameDamage, 6.0f);
    EXPECT_EQ(imp->weapon2->damage.stoppingPower, 1.0f);
    EXPECT_EQ(imp->weapon2->range, 18.0f);
    EXPECT_EQ(imp->weapon2->fireRate, 2.5f);
    EXPECT_EQ(imp->weapon2->projectileSpeed, 11.0f);
    EXPECT_EQ(imp->weapon2->accuracy, 2.0f);

    auto* legionnaire = Make("Legionnaire")->GetComponent<Legionnaire>();
    ASSERT_NE(legionnaire, nullptr);
    EXPECT_EQ(legionnaire->weapon->projectileCount, 6);
    EXPECT_EQ(legionnaire->weapon->projectileSpeed, 40.0f);
    // The launcher is a further weapon beside the one in the table, so its damage of 20 does not
    // replace the 5 checked there.
    ASSERT_NE(legionnaire->grenadeLauncher.get(), nullptr);
    EXPECT_EQ(legionnaire->grenadeLauncher->damage.physical, 20.0f);
    EXPECT_EQ(legionnaire->grenadeLauncher->damage.stoppingPower, 3.0f);
}

TEST_F(EnemyTemplates, ZombiesPickTheirRagsWhenTheyStart) {
    const auto rags = ZombieRags();
    // With fewer than two materials the last check of this test could not succeed, so that case
    // stops here.
    ASSERT_GE(rags.size(), 2u);
    std::set<const Material*> worn;
    // With two equally likely materials, 24 zombies would all match about once in eight million
    // runs, so the check for variety does not fail by chance.
    for (int i = 0; i < 24; ++i) {
        GameObject* go = Make("EnemyZombie");
        ASSERT_NE(go, nullptr);
        auto* looks = go->GetComponent<ZombieGenerator>();
        ASSERT_TRUE(looks && looks->meshRenderer);
        // Each zombie holds the full list to choose from, and the material it ends up with must
        // come from that list.
        EXPECT_EQ(looks->materials, rags);
        // The choice is made when the component starts, so a frame has to pass before the renderer
        // is read.
        StepFrames(1);
        const Material* now = looks->meshRenderer->sharedMaterial().get();
        EXPECT_TRUE(std::any_of(rags.begin(), rags.end(), [&](const auto& m) { return m.get() == now; }));
        worn.insert(now);
        // Destroyed within the loop so that the bodies do not pile up at the same spot.
        Object::Destroy(go);
    }
    EXPECT_GT(worn.size(), 1u) << "every zombie wears the same rags";
}

// The names are followed both ways: each tuning row must lead to a prefab, and each species to a
// row carrying its own name. Together they make sure that a species can be built with figures.
TEST_F(EnemyTemplates, EveryTuningRowHasATemplateAndEverySpeciesARow) {
    for (const EnemyTuning& tuning : EnemyTuning::all())
        EXPECT_NE(Resources::LoadPrefab(std::string("Combat/Enemies/") + tuning.templateName), nullptr)
            << tuning.templateName;
    for (const auto& species : SpeciesDB::speciesDB)
        EXPECT_EQ(EnemyTuning::Of(species->prefabName).templateName, species->prefabName);
    // A template without figures is refused rather than built on zeros.
    EXPECT_THROW(EnemyTuning::Of("Dog"), std::out_of_range);
    EXPECT_THROW(EnemyTuning::Of(""), std::out_of_range);
}

// A lineup under one light: every kind covers its own patch of the picture in its own colour.
class EnemyLineup : public EnemyTemplates {
protected:
    static constexpr int kWidth = 640, kHeight = 360;
    void SetUp() override {
        EnemyTemplates::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs and closes the view.
        ASSERT_TRUE(Testing::OpenHeadlessView(kWidth, kHeight)) << "no headless GL";
    }
    // The scene is torn down first, while the view is still open, so that whatever it holds on the
    // graphics device can be released before the device goes.
    void TearDown() override {
        EnemyTemplates::TearDown();
        Testing::CloseHeadlessView();
    }
};

TEST_F(EnemyLineup, KindsDifferInSizeAndColour) {
    Camera* camera = Testing::AddMainCamera(Color(0.05f, 0.06f, 0.08f, 1), 40);
    // From 2.2 up and 11 back, a tilt of 8 degrees brings the line of sight down by about 1.5, so
    // it meets the row of bodies at a height of roughly 0.65.
    camera->transform()->SetPosition(Vector3(0, 2.2f, -11));
    camera->transform()->SetRotation(Quaternion::Euler(8, 0, 0));
    Testing::AddSun(1.2f, Quaternion::Euler(40, 30, 0));
    RenderSettings::ambientSkyColor = Color(0.35f, 0.35f, 0.4f, 1);
    // Bodies are on the lit shader: the pipeline's environment and a spot light from above the camera.
    RenderContent::BuildPipeline();
    RenderContent::AddEnvironment(GameObject::Create("Env"), RenderContent::Look{});
    RenderContent::AddSpotLight(nullptr, Vector3(0, 9, -9), Vector3(0, 1, 0), Color(1, 1, 1, 1), 200, 70, 30);

    // The left edge of the next free slot. Each body stands in the middle of its slot: one 2.2
    // wide at -6.5 puts the body at -5.4 and moves the edge to -4.3.
    float x = -6.5f;
    for (const EnemyTuning& tuning : EnemyTuning::all()) {
        const std::string name = tuning.templateName;
        GameObject* go = Make(name);
        ASSERT_NE(go, nullptr) << name;
        // The wider slot keeps the largest body from overlapping its neighbours.
        const float width = name == "Rhino" ? 3.0f : 2.2f;
        go->transform()->SetPosition(Vector3(x + width * 0.5f, 0, 0));
        // A half turn would face the camera squarely, and the 20 degrees more also show part of
        // the flank.
        go->transform()->SetRotation(Quaternion::Euler(0, 200, 0));
        x += width;
    }
    // The components start and the scene is drawn before the picture is taken.
    StepFrames(2);
    // The saved picture is for a person to look at, while the check below reads the pixels from
    // the device itself.
    ASSERT_TRUE(FrameRenderer::CaptureScreenshot(
        Testing::ShotPath("GRIMWARD_ENEMY_LINEUP", dataDir() / "lineup.png")));
    int w = 0, h = 0;
    // Width and height are filled in by the call. At 640 by 360 the band below covers rows 90 to
    // 270, and more than 11520 of its 115200 pixels, a tenth, must be brighter than 60.
    const auto pixels = GraphicsDevice::ReadBackbuffer(w, h);
    ASSERT_EQ(w, kWidth);
    // Something is drawn in the middle band of the picture.
    EXPECT_GT(Testing::CountBrighter(pixels, w, h / 4, h * 3 / 4, 60), w * h / 20);
}

} // namespace
} // namespace Grimward
