#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A typed event property: the type is kept in the record (an int stays 3, a float 3.0).
using AnalyticsValue = std::variant<bool, int, long long, float, double, std::string>;
// Properties in the order they were given.
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

} // namespace engine
