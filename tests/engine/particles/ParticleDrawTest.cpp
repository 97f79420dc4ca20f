/*
 * Puts a particle system, a trail and a line in front of one camera and runs them through whole
 * application frames, first on the null device and then on a headless GL device whose pixels are
 * read back. The application and the device must be up before FrameRenderer::Install, and the
 * scene comes after that. On the way out the application goes first, then the renderer, then the
 * device it draws with.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

struct EffectsScene {
    ParticleSystem* particles = nullptr;
    TrailRenderer* trail = nullptr;
    LineRenderer* line = nullptr;

    // The camera sits at z -5 with no rotation, so the laser along y = 0 crosses the middle of the
    // picture.
    EffectsScene() {
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0, 0, 0, 1);
        camGo->transform()->SetPosition({0, 0, -5});
        particles = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
        particles->transform()->SetPosition({-1.5f, 1, 0});
        trail = GameObject::Create("tracer")->AddComponent<TrailRenderer>();
        line = GameObject::Create("laser")->AddComponent<LineRenderer>();
        line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
        line->SetWidth(0.6f, 0.6f);
        line->SetColors(Color::red, Color::red);
    }
};

TEST(ParticleDraw, HarmlessOnTheNullDevice) {
    Application::Init();
    GraphicsDevice::InitNull("test");
    FrameRenderer::Install();
    EffectsScene scene;
    for (int i = 0; i < 10; ++i) {
        // The trail needs movement to gain points: ten frames carry it from x 0 to 1.8.
        scene.trail->transform()->SetPosition({0.2f * i, -1, 0});
        Application::Step();
    }
    EXPECT_GT(scene.particles->particleCount(), 0);
    EXPECT_GT(scene.trail->positionCount(), 1);
    Application::Shutdown();
    FrameRenderer::Uninstall();
    GraphicsDevice::Shutdown();
}

TEST(ParticleDraw, LinesReachThePicture) {
    Application::Init();
    Screen::SetResolution(160, 120);
    // GTEST_SKIP leaves the test at once, so this branch must itself undo the application and the
    // screen size.
    if (!GraphicsDevice::InitHeadless(160, 120)) {
        Application::Shutdown();
        Screen::ResetToHeadless();
        GTEST_SKIP() << "no headless GL";
    }
    FrameRenderer::Install();
    Shader::ResetGlobals();
    EffectsScene scene;
    // With the sparks cleared, the centre pixel shows the laser alone.
    scene.particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Application::Step();
    int w = 0, h = 0;
    const auto px = GraphicsDevice::ReadBackbuffer(w, h);
    ASSERT_EQ(w, 160);
    // Four bytes per pixel: at 160 × 120 the centre is (60 × 160 + 80) × 4 = byte 38720.
    const uint8_t* centre = &px[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 60);
    const uint8_t* corner = &px[(static_cast<size_t>(5) * w + 5) * 4];
    EXPECT_LT(corner[0], 30);
    Application::Shutdown();
    FrameRenderer::Uninstall();
    GraphicsDevice::Shutdown();
    Screen::ResetToHeadless();
}

} // namespace
} // namespace engine
