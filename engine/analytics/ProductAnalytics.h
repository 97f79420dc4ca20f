#pragma once
#include "engine/analytics/AnalyticsProperties.h"

#include <set>
#include <string>
#include <string_view>

namespace engine {

// The product-analytics client: named events with typed properties, user properties (also
// set-once ones, remembered across runs), and automatic session events. Records go to the local
// analytics log; the API key is accepted but never stored or written.
class ProductAnalytics {
public:
    static ProductAnalytics& Instance();

    void SetTrackSessionEvents(bool track) { m_trackSessions = track; }
    // Echo every record to the engine log.
    void SetLogging(bool enabled) { m_logging = enabled; }
    // Starts the client and, when session events are tracked, a session.
    void Init(std::string_view apiKey);
    bool IsInitialized() const { return m_initialized; }

    void LogEvent(std::string_view name, const AnalyticsProperties& properties = {});
    void SetUserProperty(std::string_view name, AnalyticsValue value);
    // Takes effect only the first time for this user (this installation); later calls are dropped.
    void SetOnceUserProperty(std::string_view name, AnalyticsValue value);

    void StartSession();
    void EndSession();
    // Session id (UTC milliseconds at its start); 0 outside a session.
    long long sessionId() const { return m_session; }

    // Back to a fresh, uninitialised client (tests).
    void ResetForTesting();

private:
    void Echo(std::string_view what, std::string_view name);
    void LoadSetOnce();

    bool m_initialized = false;
    bool m_trackSessions = false;
    bool m_logging = true;
    long long m_session = 0;
    bool m_setOnceLoaded = false;
    std::string m_setOnceFolder;
    std::set<std::string, std::less<>> m_setOnce;
};

} // namespace engine
