#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using LightSelectionTest = RenderTest;

// More point lights than a draw takes: each object gets the ones nearest to it, not the camera's
// nearest eight. Before, the far cube's own light lost out to the crowd around the camera.
TEST_F(LightSelectionTest, EachObjectTakesTheLightsNearestToIt) {
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = Color(0, 0, 0, 1);
    auto lit = [](Color color, Vector3 at) {
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        auto mat = std::make_shared<Material>(Shader::Find("Standard"));
        mat->SetColor(color);
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
        cube->transform()->SetPosition(at);
        return cube;
    };
    auto light = [](Color color, Vector3 at, float range) {
        auto* l = GameObject::Create("Flash")->AddComponent<Light>();
        l->color = color;
        l->range = range;
        l->intensity = 2;
        l->transform()->SetPosition(at);
        return l;
    };
    lit(Color(1, 1, 1, 1), {-1.5f, 0, 0});
    lit(Color(1, 1, 1, 1), {1.5f, 0, 4});
    // Ten muzzle flashes around the camera, too short to reach either cube.
    for (int i = 0; i < 10; ++i) light(Color(1, 0, 0, 1), {-3.0f + 0.6f * float(i), 2.5f, -4}, 1.0f);
    light(Color(0, 1, 0, 1), {-1.5f, 0, -1.2f}, 3.0f); // at the near cube
    light(Color(0, 0, 1, 1), {1.5f, 0, 2.6f}, 3.0f);   // at the far cube
    StepFrames(1);
    int w = 0, h = 0;
    const auto px = GraphicsDevice::ReadBackbuffer(w, h);
    auto maxChannel = [&](int x0, int x1, int channel) {
        int best = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = x0; x < x1; ++x) best = std::max<int>(best, px[(size_t(y) * w + x) * 4 + channel]);
        return best;
    };
    EXPECT_GT(maxChannel(60, 130, 1), 60) << "the near cube is lit green";
    EXPECT_GT(maxChannel(180, 240, 2), 60) << "the far cube is lit blue";
}

} // namespace
} // namespace engine
