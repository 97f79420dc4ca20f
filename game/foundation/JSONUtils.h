#pragma once
#include "game/Prelude.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ParseUtils.h"

#include "engine/json/JSONNode.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Grimward {

// Conversions between JSON arrays and the game's arrays, so every save section writes them alike.
class JSONUtils {
public:
    static JSONNode AsJSONArray(std::span<const int> values);
    static JSONNode AsJSONArray(const std::vector<bool>& values);
    static JSONNode AsJSONArray(std::span<const std::string> values);
    // Member names; a value that is no member is written as its decimal number.
    template <typename T>
    requires std::is_enum_v<T>
    static JSONNode AsJSONArray(std::span<const T> values);
    template <typename T>
    requires std::is_enum_v<T>
    static JSONNode AsJSONArray(const std::vector<T>& values) {
        return AsJSONArray(std::span<const T>(values));
    }

    // A number, or a text holding one, truncated toward zero; anything else is 0.
    static int AsTruncatedInt(const JSONNode& node);

    // Saved numbers read through one rule: a number (or a text holding one) outside [min, max] is
    // brought to the nearer end; a missing key, a non-finite value or another type gives `fallback`.
    // Anything but a missing key or a value in range is logged with the key, so a damaged save shows.
    static int SavedInt(const JSONNode& parent, std::string_view key, int min, int max, int fallback);
    static float SavedFloat(const JSONNode& parent, std::string_view key, float min, float max,
                            float fallback);

    static std::vector<int> AsIntArray(const JSONNode& node);
    static std::vector<bool> AsBoolArray(const JSONNode& node);
    static std::vector<std::string> AsStringArray(const JSONNode& node);
    template <typename T> static std::vector<T> AsEnumArray(const JSONNode& node);
};

template <typename T>
requires std::is_enum_v<T> JSONNode JSONUtils::AsJSONArray(std::span<const T> values) {
    JSONNode array = JSONNode::Array();
    for (T value : values) {
        std::string_view name = EnumName(value);
        array.Add(name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name));
    }
    return array;
}

template <typename T> std::vector<T> JSONUtils::AsEnumArray(const JSONNode& node) {
    std::vector<T> values;
    for (int i = 0; i < node.Count(); ++i) values.push_back(ParseUtils::ParseEnum<T>(node[i].Value()));
    return values;
}

} // namespace Grimward
