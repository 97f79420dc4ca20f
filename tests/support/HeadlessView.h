#pragma once
// Pictures of the scene in tests: a headless GL view with the frame renderer, the main camera and a
// sun, the screenshot's path and the pixel counts the checks read. Each helper works on the engine's
// globals, so a fixture opens the view in SetUp and closes it in TearDown.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace engine {
class Camera;
class Light;
} // namespace engine

namespace Grimward::Testing {

// False when no headless GL can be had; the caller asserts on it.
bool OpenHeadlessView(int width, int height);
void CloseHeadlessView();

// A solid-colour "Main Camera"; the caller places it.
engine::Camera* AddMainCamera(const engine::Color& background, float fieldOfView);
engine::Light* AddSun(float intensity, const engine::Quaternion& rotation);

// The path in `envVar` when it is set, so a developer can keep the picture, else the fallback.
std::string ShotPath(const char* envVar, const std::filesystem::path& fallback);

// What is wrong with the frame last drawn as a picture, or "" when it shows something: a frame of
// one colour over the whole screen (never drawn, or drawn without its cameras) or with a large
// magenta patch (a shader that failed) is no picture. Without a device there is nothing to judge.
std::string BlankFrameReason();

// Pixels in rows [rowBegin, rowEnd) whose red, green and blue add up to more than `threshold`.
int CountBrighter(const std::vector<std::uint8_t>& rgba, int width, int rowBegin, int rowEnd, int threshold);

} // namespace Grimward::Testing
