#include "game/foundation/JSONUtils.h"

#include <cmath>

namespace Grimward {

JSONNode JSONUtils::AsJSONArray(std::span<const int> values) {
    JSONNode array = JSONNode::Array();
    for (int value : values) array.Add(value);
    return array;
}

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
    if (!std::isfinite(value)) return 0;
    return node.AsInt();
}

std::vector<int> JSONUtils::AsIntArray(const JSONNode& node) {
    std::vector<int> values;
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
