#pragma once
// Reading of controller and clip files; shared by AnimationClip and AnimatorController only.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine::animjson {

// A curve is a number (constant) or an array of [time, value] keys, interpolated linearly.
AnimationCurve ParseCurve(const nlohmann::json& value);
// Throws std::runtime_error (or nlohmann's errors) with the reason on malformed data.
std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& value, const std::string& fallbackName);

} // namespace engine::animjson
