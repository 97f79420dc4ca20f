#pragma once
#include "engine/analytics/AnalyticsProperties.h"

#include <string_view>

namespace engine {

enum class AnalyticsResult { Ok, NotInitialized, AnalyticsDisabled, InvalidData };

// The engine's own analytics service: custom events only, written to the local analytics log.
class EngineAnalytics {
public:
    static inline bool enabled = true;
    static AnalyticsResult CustomEvent(std::string_view name, const AnalyticsProperties& properties = {});
};

} // namespace engine
