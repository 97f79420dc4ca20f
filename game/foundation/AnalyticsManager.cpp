/*
 * Turns game happenings into named events for the analytics clients. Each tracking call here
 * builds a list of properties and hands it to Send, which passes it to the product client;
 * hard-currency spending also goes to the engine's own analytics. User properties bypass Send and
 * go to the product client directly. The manager's one running state is the first-session clock,
 * started by tutorial step 0 and reported as a growing total.
 */
#include "game/foundation/AnalyticsManager.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ZVTimer.h"

#include "engine/analytics/EngineAnalytics.h"
#include "engine/analytics/ProductAnalytics.h"
#include "engine/analytics/SocialClient.h"

#include <cstdlib>
#include <string>

namespace Grimward {

void AnalyticsManager::Send(const char* eventName, const AnalyticsProperties& properties) {
    ProductAnalytics::Instance().LogEvent(eventName, properties);
}

std::string AnalyticsManager::ApiKey() {
    const char* key = std::getenv("GRIMWARD_ANALYTICS_KEY");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return key ? std::string(key) : std::string();
}

// Defined here, not in the header, because destroying the unique_ptr needs the full MinutelyTimer
// type, which the header only declares.
AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Init() {
    ProductAnalytics& client = ProductAnalytics::Instance();
    client.SetTrackSessionEvents(true);
    client.SetLogging(false);
    client.Init(ApiKey());
    // A social client that is already running is just activated. Otherwise its callback holds
    // this, so the manager has to be alive when it comes.
    if (SocialClient::IsInitialized())
        SocialClient::ActivateApp();
    else
        SocialClient::Init([this] { InitCallback(); });
}

int AnalyticsManager::YellowEnergy() {
    // Before a profile or inventory exists the events report 0, the same as for a player who has
    // none.
    if (!GameState::profile || !GameState::profile->inventory) return 0;
    return GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
}

void AnalyticsManager::TrackTutorialStep(int id, const std::string& description) {
    AnalyticsProperties properties;
    properties.emplace_back("TutorialStepID", id);
    properties.emplace_back("TutorialStepDesc", description);
    Send(TUTORIAL_STEP, properties);
    // The callback holds this, and the manager owns the timer.
    if (id == 0 && !m_firstSessionTimer)
        m_firstSessionTimer = std::make_unique<MinutelyTimer>(1, [this] { OnFirstSessionMinute(); });
}

void AnalyticsManager::OnFirstSessionMinute() {
    m_firstSessionDuration += 1;
    // Sends the total so far, not the increase: the third call sends 3.
    ProductAnalytics::Instance().SetUserProperty("FirstSessionLength", m_firstSessionDuration);
}

void AnalyticsManager::TrackGridEnd(const std::string& gridUID, bool completed, int completedHexCount,
                                    const std::vector<int>& remainingAmmo, float remainingHP) {
    std::string ammo;
    // Every count is followed by a comma, the last one too: 12, 0 and 5 give "12,0,5,", and no
    // weapons give an empty string.
    for (int rounds : remainingAmmo) ammo += std::to_string(rounds) + ",";
    AnalyticsProperties properties;
    properties.emplace_back("LevelID", gridUID);
    // A boolean here, while the combat event sends "Win" or "Loss" under the same property name.
    properties.emplace_back("Result", completed);
    properties.emplace_back("CompletedHexCount", completedHexCount);
    properties.emplace_back("RemainingAmmo", ammo);
    properties.emplace_back("RemainingHP", remainingHP);
    properties.emplace_back("RemainingEnergy", YellowEnergy());
    Send(LEVEL_COMPLETE, properties);
}

void AnalyticsManager::TrackHexCompleted(const std::string& gridUID, const std::string& hexType) {
    AnalyticsProperties properties;
    properties.emplace_back("HexType", hexType);
    properties.emplace_back("RemainingEnergy", YellowEnergy());
    properties.emplace_back("GridUID", gridUID);
    Send(HEX_COMPLETED, properties);
}

void AnalyticsManager::TrackCombatStart(const std::string& levelUID, float recommendedDPS,
                                        const std::vector<std::shared_ptr<Weapon>>& weapons) {
    AnalyticsProperties properties;
    // Shared with TrackCombatComplete, so a battle's start and end describe the level and loadout
    // alike.
    AddCombatProperties(properties, levelUID, recommendedDPS, weapons);
    Send(COMBAT_START, properties);
}

void AnalyticsManager::TrackCombatComplete(const std::string& levelUID, float recommendedDPS,
                                           const std::vector<std::shared_ptr<Weapon>>& weapons, bool win,
                                           int avgBattleFPS,
                                           const std::map<std::shared_ptr<Weapon>, int>& weaponAmmo) {
    // -1 means the count is unknown, which keeps it apart from an empty weapon's 0. It stays when
    // there are no weapons or the first one is not in the map.
    int remainingAmmo = -1;
    if (!weapons.empty()) {
        // Just the first weapon is reported. The map compares pointers, so it must hold the same
        // object, not an equal copy.
        auto it = weaponAmmo.find(weapons.front());
        if (it != weaponAmmo.end()) remainingAmmo = it->second;
    }
    AnalyticsProperties properties;
    AddCombatProperties(properties, levelUID, recommendedDPS, weapons);
    properties.emplace_back("RemainingAmmo", remainingAmmo);
    properties.emplace_back("Result", std::string(win ? "Win" : "Loss"));
    properties.emplace_back("AverageFPS", avgBattleFPS);
    Send(COMBAT_COMPLETE, properties);

    ProductAnalytics::Instance().SetOnceUserProperty("CombatFPS", avgBattleFPS);
    // Calling an empty std::function would throw, so an unset hook counts as full scale. A scale
    // of 0.75 is sent as 7.5, full scale as 10.
    const float scale = renderTierScale ? renderTierScale() : 1.0f;
    ProductAnalytics::Instance().SetOnceUserProperty("GraphicsTier", scale * 10.0f);
}

void AnalyticsManager::TrackAutoplayToggle(bool value) {
    AnalyticsProperties properties;
    properties.emplace_back("NewState", value);
    Send(TOGGLE_AUTOPLAY, properties);
}

void AnalyticsManager::TrackHardCurrencySpend(const std::string& itemName, int itemPrice, int itemCount) {
    AnalyticsProperties properties;
    properties.emplace_back("ItemName", itemName);
    // Price and count go out separately; no total is worked out here.
    properties.emplace_back("ItemPrice", itemPrice);
    properties.emplace_back("ItemCount", itemCount);
    Send(HARD_CURRENCY_SPEND, properties);
    EngineAnalytics::CustomEvent(HARD_CURRENCY_SPEND, properties);
}

} // namespace Grimward
