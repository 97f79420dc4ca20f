/*
 * Serves as the base for tests that need rendering: its SetUp gives each test the same starting
 * state, and its helpers build ready-made objects that the test then adjusts through the returned
 * component. A derived fixture must call this SetUp first, since the camera does not exist before
 * it. Shader globals, render settings and the forced-fog flag are static, so they are reset here
 * and not left to object destruction.
 */
#pragma once
// A playing engine with a main camera at the origin looking down +z, the pipeline's static state
// cleared, and helpers for lit objects and lights.
#include "game/render/EnvironmentLight.h"
#include "game/render/MaterialSettings.h"
#include "game/render/PointLight.h"
#include "game/render/RenderPipeline.h"
#include "game/render/SpotLight.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/TestEnv.h"

class PipelineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace engine;
        Shader::ResetGlobals();
        RenderSettings::Reset();
        Grimward::RenderPipeline::ForceFogRender = false;
        // Set before the camera is added, so components come up in a playing engine.
        Application::isPlaying = true;
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
    }
    void TearDown() override {
        engine::Application::isPlaying = false;
        EngineTest::TearDown();
        Grimward::RenderPipeline::ForceFogRender = false;
    }

    Grimward::RenderPipeline* Pipeline() {
        return engine::GameObject::Create("Pipeline")->AddComponent<Grimward::RenderPipeline>();
    }
    Grimward::PointLight* Point(const engine::Vector3& at) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition(at);
        return go->AddComponent<Grimward::PointLight>();
    }
    // The Camera goes on before the SpotLight, so it is already there when the light is added.
    Grimward::SpotLight* Spot(const engine::Vector3& at, const engine::Vector3& lookAt) {
        auto* go = engine::GameObject::Create("Spot");
        go->transform()->SetPosition(at);
        go->transform()->LookAt(lookAt);
        go->AddComponent<engine::Camera>();
        return go->AddComponent<Grimward::SpotLight>();
    }
    // Each call makes its own material, so changing one object's properties leaves the others
    // alone. uvID and BlurShadows are assigned after the component is added, so code that runs
    // during the add sees its defaults.
    Grimward::MaterialSettings* Lit(const engine::Vector3& at, int uvID = -1, bool blur = true) {
        using namespace engine;
        auto* go = GameObject::Create("Lit");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        auto mat = std::make_shared<Material>(Shader::Find("Grimward/Lit"));
        mat->name = "Body";
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
        auto* m = go->AddComponent<Grimward::MaterialSettings>();
        m->uvID = uvID;
        m->BlurShadows = blur;
        return m;
    }
    static engine::Vector4 Global(const char* name) { return engine::Shader::GetGlobalVector(name); }

    engine::Camera* camera = nullptr;
};
