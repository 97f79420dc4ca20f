/*
 * Gives tests a picture to look at: it sets up an off-screen device with the frame renderer, adds
 * a camera and a light, and judges the pixels that come out. OpenHeadlessView must succeed before
 * a frame is drawn, and CloseHeadlessView undoes it. The pixel helpers read four bytes a pixel,
 * red first.
 */
#include "tests/support/HeadlessView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"

namespace Grimward::Testing {

using namespace engine;

bool OpenHeadlessView(int width, int height) {
    Screen::SetResolution(width, height);
    // On failure nothing has been installed yet, though the resolution stays changed. On success,
    // shader globals and render settings are reset so that an earlier test's values do not colour
    // this one's picture.
    if (!GraphicsDevice::InitHeadless(width, height)) return false;
    FrameRenderer::Install();
    Shader::ResetGlobals();
    RenderSettings::Reset();
    return true;
}

void CloseHeadlessView() {
    // The renderer goes first, while the device it draws with still exists.
    FrameRenderer::Uninstall();
    GraphicsDevice::Shutdown();
}

Camera* AddMainCamera(const Color& background, float fieldOfView) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    camera->fieldOfView = fieldOfView;
    return camera;
}

Light* AddSun(float intensity, const Quaternion& rotation) {
    GameObject* go = GameObject::Create("Sun");
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
    go->transform()->SetRotation(rotation);
    return light;
}

std::string ShotPath(const char* envVar, const std::filesystem::path& fallback) {
    const char* out = std::getenv(envVar);
    return out ? std::string(out) : fallback.string();
}

std::string BlankFrameReason() {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgba = GraphicsDevice::ReadBackbuffer(width, height);
    if (rgba.empty()) return "";
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    std::size_t same = 0, magenta = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        // Compares with the first pixel, alpha included, so a single differing pixel makes the
        // frame count as drawn.
        same += std::equal(p, p + 4, rgba.data()) ? 1 : 0;
        magenta += (p[0] > 240 && p[1] < 16 && p[2] > 240) ? 1 : 0;
    }
    if (same == pixels)
        return "the whole frame is one colour (" + std::to_string(rgba[0]) + ", " + std::to_string(rgba[1]) +
               ", " + std::to_string(rgba[2]) + ", " + std::to_string(rgba[3]) + ")";
    // More than one pixel in 50, or 2%: of 10,000 pixels, 200 still pass and 201 are reported.
    if (magenta * 50 > pixels) return std::to_string(magenta * 100 / pixels) + "% of the frame is magenta";
    return "";
}

int CountBrighter(const std::vector<std::uint8_t>& rgba, int width, int rowBegin, int rowEnd, int threshold) {
    int count = 0;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            // The sum runs from 0 to 765, and a pixel exactly at the threshold is not counted.
            if (p[0] + p[1] + p[2] > threshold) ++count;
        }
    return count;
}

} // namespace Grimward::Testing
