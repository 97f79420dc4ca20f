#pragma once
// Reading of controller and clip files; shared by AnimationClip and AnimatorController only.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine::animjson {

// Nesting allowed in controller and clip files; real ones stay below a dozen levels.
inline constexpr int kMaxDepth = 64;
// Parses a controller or clip document. Throws std::runtime_error on one nested deeper than
// kMaxDepth (copying and writing a document recurse once per level) and nlohmann's errors on bad JSON.
nlohmann::json Parse(std::string_view text);

// A curve is a number (constant) or an array of [time, value] keys, interpolated linearly.
AnimationCurve ParseCurve(const nlohmann::json& value);
// Throws std::runtime_error (or nlohmann's errors) with the reason on malformed data.
std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& value, const std::string& fallbackName);

} // namespace engine::animjson
