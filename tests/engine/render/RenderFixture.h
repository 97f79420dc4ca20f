/*
 * Prepares a GL device, the frame and canvas hooks, default shader and lighting settings and a
 * camera before a test, and takes them down after it. A derived test adds objects, runs a frame
 * with Application::Step or camera->Render, then reads colours back from the back buffer. The
 * device must exist before the objects that draw with it, so SetUp creates it ahead of the camera.
 */
#pragma once
// A headless GL device the size of the screen (320×240), a main camera looking down +z from
// z = -4 over black, and helpers to read back pixels (top row first).
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestEnv.h"

class RenderTest : public EngineTest {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        EngineTest::SetUp();
        using namespace engine;
        Screen::SetResolution(kWidth, kHeight);
        // ASSERT returns from SetUp here on failure; googletest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(GraphicsDevice::InitHeadless(kWidth, kHeight)) << "no headless GL";
        FrameRenderer::Install();
        Canvas::Install();
        Shader::ResetGlobals();
        RenderSettings::Reset();
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 1);
        go->transform()->SetPosition(Vector3(0, 0, -4));
    }
    // The base class cleans up first, while the GL device is still there; the device goes last.
    void TearDown() override {
        EngineTest::TearDown();
        engine::FrameRenderer::Uninstall();
        engine::GraphicsDevice::Shutdown();
    }

    engine::GameObject* Cube(const engine::Color& color, const char* shader = "Unlit") {
        using namespace engine;
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        auto mat = std::make_shared<Material>(Shader::Find(shader));
        mat->SetColor(color);
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
        return cube;
    }

    // Pixel at (x, y) counted from the top-left, as an image viewer shows it.
    engine::Color32 Pixel(int x, int y) {
        int w = 0, h = 0;
        m_pixels = engine::GraphicsDevice::ReadBackbuffer(w, h);
        // Four bytes per pixel, rows packed without gaps: (160, 120) at width 320 starts at (120 *
        // 320 + 160) * 4 = 154240.
        const uint8_t* p = &m_pixels[(size_t(y) * w + x) * 4];
        return engine::Color32(p[0], p[1], p[2], p[3]);
    }

    engine::Camera* camera = nullptr;

private:
    std::vector<uint8_t> m_pixels;
};
