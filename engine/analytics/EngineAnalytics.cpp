/*
 * Gates custom events before they reach the shared local log: the enabled switch is tested first,
 * then the name, and a refused event writes nothing.
 */
#include "engine/analytics/EngineAnalytics.h"
#include "engine/analytics/AnalyticsLog.h"

namespace engine {

AnalyticsResult EngineAnalytics::CustomEvent(std::string_view name, const AnalyticsProperties& properties) {
    if (!enabled) return AnalyticsResult::AnalyticsDisabled;
    if (name.empty()) return AnalyticsResult::InvalidData;
    AnalyticsLog::Write("engine", "custom_event", name, &properties);
    return AnalyticsResult::Ok;
}

} // namespace engine
