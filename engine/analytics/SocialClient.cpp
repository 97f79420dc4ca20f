/*
 * Keeps one process-wide flag that lets the init record be written once and holds back activation
 * records until then.
 */
#include "engine/analytics/SocialClient.h"
#include "engine/analytics/AnalyticsLog.h"

namespace engine {

namespace {
bool g_initialized = false;
} // namespace

bool SocialClient::IsInitialized() {
    return g_initialized;
}

void SocialClient::Init(std::function<void()> onInitComplete) {
    if (!g_initialized) {
        g_initialized = true;
        AnalyticsLog::Write("social", "init");
    }
    // The callback runs on repeated calls too, after the flag is set, so it may call ActivateApp.
    if (onInitComplete) onInitComplete();
}

void SocialClient::ActivateApp() {
    if (!g_initialized) return;
    AnalyticsLog::Write("social", "activate_app");
}

void SocialClient::ResetForTesting() {
    g_initialized = false;
}

} // namespace engine
