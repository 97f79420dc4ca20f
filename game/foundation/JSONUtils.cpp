/*
 * Turns lists into JSON arrays and back, and reads single saved numbers within bounds. The bounded
 * readers share one template, which turns away what is not a finite number, brings the rest into
 * range and logs both cases. The list readers convert entry by entry and keep the order.
 */
#include "game/foundation/JSONUtils.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Grimward {

JSONNode JSONUtils::AsJSONArray(std::span<const int> values) {
    JSONNode array = JSONNode::Array();
    for (int value : values) array.Add(value);
    return array;
}

// std::vector<bool> packs its values as bits, so it cannot be viewed as a span and needs its own
// overload.
JSONNode JSONUtils::AsJSONArray(const std::vector<bool>& values) {
    JSONNode array = JSONNode::Array();
    for (bool value : values) array.Add(value);
    return array;
}

JSONNode JSONUtils::AsJSONArray(std::span<const std::string> values) {
    JSONNode array = JSONNode::Array();
    for (const auto& value : values) array.Add(value);
    return array;
}

int JSONUtils::AsTruncatedInt(const JSONNode& node) {
    if (!node.IsNumber() && !node.IsString()) return 0;
    const double value = node.AsDouble();
    // NaN and infinity have no int value, so they become 0 before the integer read.
    if (!std::isfinite(value)) return 0;
    return node.AsInt();
}

namespace {

// The saved value as a finite number, or false.
bool SavedNumber(const JSONNode& value, double& number) {
    if (!value.IsNumber() && !value.IsString()) return false;
    if (value.IsString()) {
        // A text that holds no number is no number (AsDouble would read it as 0).
        const std::string& text = value.Value();
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        // strtod leaves end at the start when it read no number, which tells "abc" from a real
        // "0".
        if (end == text.c_str()) return false;
    } else {
        number = value.AsDouble();
    }
    // strtod accepts "inf" and "nan" and overflows "1e999" to infinity, so texts need this test as
    // well.
    return std::isfinite(number);
}

template <typename T> T ReadSaved(const JSONNode& parent, std::string_view key, T min, T max, T fallback) {
    const JSONNode& value = parent[key];
    if (value.IsMissing()) return fallback;
    double number = 0;
    if (!SavedNumber(value, number)) {
        Debug::LogError("Saved \"" + std::string(key) + "\" is not a number: " + value.ToString());
        return fallback;
    }
    // Compared as double before the cast, because converting an out-of-range double to int is
    // undefined. With a range of 0 to 100, 250 gives 100 and -3 gives 0.
    if (number < double(min) || number > double(max)) {
        Debug::LogError("Saved \"" + std::string(key) + "\" " + value.ToString() + " is out of range [" +
                        std::to_string(min) + ", " + std::to_string(max) + "]");
        return number < double(min) ? min : max;
    }
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(std::trunc(number));
    else
        return static_cast<T>(number);
}

} // namespace

int JSONUtils::SavedInt(const JSONNode& parent, std::string_view key, int min, int max, int fallback) {
    return ReadSaved<int>(parent, key, min, max, fallback);
}

float JSONUtils::SavedFloat(const JSONNode& parent, std::string_view key, float min, float max,
                            float fallback) {
    return ReadSaved<float>(parent, key, min, max, fallback);
}

std::vector<int> JSONUtils::AsIntArray(const JSONNode& node) {
    std::vector<int> values;
    // An entry that is no number becomes 0 instead of being skipped, so later entries keep their
    // positions.
    for (int i = 0; i < node.Count(); ++i) values.push_back(AsTruncatedInt(node[i]));
    return values;
}

std::vector<bool> JSONUtils::AsBoolArray(const JSONNode& node) {
    std::vector<bool> values;
    for (int i = 0; i < node.Count(); ++i) values.push_back(node[i].AsBool());
    return values;
}

std::vector<std::string> JSONUtils::AsStringArray(const JSONNode& node) {
    std::vector<std::string> values;
    for (int i = 0; i < node.Count(); ++i) values.push_back(node[i].Value());
    return values;
}

} // namespace Grimward
