/*
 * Turns product events, user properties and session marks into records of the local log, tagged
 * with the session id held in m_session. Calls work without Init, and while m_session is 0 the
 * records carry no session. Set-once properties go through a set of names kept in the data folder,
 * so a name is dropped when an earlier run already used it.
 */
#include "engine/analytics/ProductAnalytics.h"
#include "engine/analytics/AnalyticsLog.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// The names of set-once properties already sent from this installation.
constexpr const char* kSetOnceFile = "analytics-user.json";
} // namespace

ProductAnalytics& ProductAnalytics::Instance() {
    static ProductAnalytics instance;
    return instance;
}

void ProductAnalytics::Init(std::string_view apiKey) {
    (void)apiKey; // a local sink needs no key, and a key is never written out
    // A repeated Init returns here, so the init record, the session start and the quit hook are
    // not doubled.
    if (m_initialized) return;
    m_initialized = true;
    AnalyticsLog::Write("product", "init");
    if (m_trackSessions) StartSession();
    // The play period ends with the run: quitting the game closes the session record.
    Application::RegisterModule("product-analytics", {}, [] { Instance().EndSession(); });
}

void ProductAnalytics::Echo(std::string_view what, std::string_view name) {
    if (m_logging) Debug::Log("Analytics " + std::string(what) + " " + std::string(name));
}

void ProductAnalytics::LogEvent(std::string_view name, const AnalyticsProperties& properties) {
    AnalyticsLog::Write("product", "event", name, &properties, "properties", m_session);
    Echo("event", name);
}

void ProductAnalytics::SetUserProperty(std::string_view name, AnalyticsValue value) {
    const AnalyticsProperties props{{std::string(name), std::move(value)}};
    AnalyticsLog::Write("product", "identify", {}, &props, "set", m_session);
    Echo("user property", name);
}

// Loads the names once per data folder and reads them again when the folder changes. A missing,
// malformed or non-array file leaves the set empty.
void ProductAnalytics::LoadSetOnce() {
    const std::string folder = DataFolder::Path().string();
    if (m_setOnceLoaded && folder == m_setOnceFolder) return;
    m_setOnceLoaded = true;
    m_setOnceFolder = folder;
    m_setOnce.clear();
    if (auto text = File::ReadAllText(DataFolder::File(kSetOnceFile))) {
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_array())
            for (const auto& n : doc)
                if (n.is_string()) m_setOnce.insert(n.get<std::string>());
    }
}

void ProductAnalytics::SetOnceUserProperty(std::string_view name, AnalyticsValue value) {
    LoadSetOnce();
    if (m_setOnce.count(name)) return;
    // The name is stored before the record is written: a run that stops in between loses the
    // property rather than recording it twice.
    m_setOnce.insert(std::string(name));
    nlohmann::json names = nlohmann::json::array();
    for (const auto& n : m_setOnce) names.push_back(n);
    // The replace handler substitutes invalid UTF-8 in a name; the default handler would throw.
    File::WriteAllTextAtomic(DataFolder::File(kSetOnceFile),
                             names.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    const AnalyticsProperties props{{std::string(name), std::move(value)}};
    AnalyticsLog::Write("product", "identify", {}, &props, "setOnce", m_session);
    Echo("user property (once)", name);
}

void ProductAnalytics::StartSession() {
    if (m_session) return;
    m_session = Clock::UtcNow().ToUnixTimeMilliseconds();
    // Zero means no session, so a clock reading of exactly 0 is moved to 1.
    if (m_session == 0) m_session = 1;
    AnalyticsLog::Write("product", "session_start", {}, nullptr, "properties", m_session);
}

void ProductAnalytics::EndSession() {
    if (!m_session) return;
    // The record needs the id, so it is written before m_session is cleared.
    AnalyticsLog::Write("product", "session_end", {}, nullptr, "properties", m_session);
    m_session = 0;
}

void ProductAnalytics::ResetForTesting() {
    *this = ProductAnalytics();
}

} // namespace engine
