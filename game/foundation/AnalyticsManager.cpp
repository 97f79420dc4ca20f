#include "game/foundation/AnalyticsManager.h"
#include "game/arsenal/Weapon.h"
#include "game/foundation/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ZVTimer.h"

#include <cstdlib>
#include <string>

namespace Grimward {

namespace {

// TEMP adapter until the engine's analytics sinks land.
struct ProductAnalytics {
    static void LogEvent(const char*, const JSONNode&) {}
    static void SetUserProperty(const char*, const JSONNode&) {}
    static void SetUserPropertyOnce(const char*, const JSONNode&) {}
    static void SetTrackSessions(bool) {}
    static void SetLogging(bool) {}
    static void Init(const std::string&) {}
};
struct SocialClient {
    static bool IsInitialized() { return false; }
    static void ActivateApp() {}
    static void Init(std::function<void()>) {}
};
struct EngineAnalytics {
    static void CustomEvent(const char*, const JSONNode&) {}
};

int DPS(const Weapon& weapon) {
    return static_cast<int>(weapon.stats.dps());
}

void Send(const char* eventName, const JSONNode& properties) {
    ProductAnalytics::LogEvent(eventName, properties);
}

} // namespace

std::string AnalyticsManager::ApiKey() {
    const char* key = std::getenv("GRIMWARD_ANALYTICS_KEY");
    return key ? std::string(key) : std::string();
}

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Init() {
    ProductAnalytics::SetTrackSessions(true);
    ProductAnalytics::SetLogging(false);
    ProductAnalytics::Init(ApiKey());
    if (SocialClient::IsInitialized())
        SocialClient::ActivateApp();
    else
        SocialClient::Init([this] { InitCallback(); });
}

int AnalyticsManager::YellowEnergy() {
    if (!GameState::profile || !GameState::profile->inventory) return 0;
    return GameState::profile->inventory->AmountOf(ItemType::yellowEnergy);
}

void AnalyticsManager::TrackTutorialStep(int id, const std::string& description) {
    JSONNode properties = JSONNode::Object();
    properties["TutorialStepID"] = id;
    properties["TutorialStepDesc"] = description;
    Send(TUTORIAL_STEP, properties);
    if (id == 0 && !m_firstSessionTimer)
        m_firstSessionTimer = std::make_unique<MinutelyTimer>(1, [this] { OnFirstSessionMinute(); });
}

void AnalyticsManager::OnFirstSessionMinute() {
    m_firstSessionDuration += 1;
    ProductAnalytics::SetUserProperty("FirstSessionLength", JSONNode(m_firstSessionDuration));
}

void AnalyticsManager::TrackGridStart(const std::string& gridUID,
                                      const std::vector<std::shared_ptr<Weapon>>& weapons) {
    std::string equipped;
    for (const auto& weapon : weapons)
        if (weapon) equipped += weapon->name + "(" + std::to_string(DPS(*weapon)) + "); ";
    JSONNode properties = JSONNode::Object();
    properties["LevelID"] = gridUID;
    properties["EquippedWeapons"] = equipped;
    Send(LEVEL_START, properties);
}

void AnalyticsManager::TrackGridEnd(const std::string& gridUID, bool completed, int completedHexCount,
                                    const std::vector<int>& remainingAmmo, float remainingHP) {
    std::string ammo;
    for (int rounds : remainingAmmo) ammo += std::to_string(rounds) + ",";
    JSONNode properties = JSONNode::Object();
    properties["LevelID"] = gridUID;
    properties["Result"] = completed;
    properties["CompletedHexCount"] = completedHexCount;
    properties["RemainingAmmo"] = ammo;
    properties["RemainingHP"] = remainingHP;
    properties["RemainingEnergy"] = YellowEnergy();
    Send(LEVEL_COMPLETE, properties);
}

void AnalyticsManager::TrackHexCompleted(const std::string& gridUID, const std::string& hexType) {
    JSONNode properties = JSONNode::Object();
    properties["HexType"] = hexType;
    properties["RemainingEnergy"] = YellowEnergy();
    properties["GridUID"] = gridUID;
    Send(HEX_COMPLETED, properties);
}

void AnalyticsManager::AddCombatProperties(JSONNode& properties, const std::string& levelUID,
                                           float recommendedDPS,
                                           const std::vector<std::shared_ptr<Weapon>>& weapons) {
    const std::shared_ptr<Weapon> first = weapons.empty() ? nullptr : weapons.front();
    properties["CombatID"] = levelUID;
    properties["RecommendedDPS"] = recommendedDPS;
    properties["WeaponID"] = first ? first->name : std::string();
    properties["WeaponDPS"] = first ? DPS(*first) : 0;
}

void AnalyticsManager::TrackCombatStart(const std::string& levelUID, float recommendedDPS,
                                        const std::vector<std::shared_ptr<Weapon>>& weapons) {
    JSONNode properties = JSONNode::Object();
    AddCombatProperties(properties, levelUID, recommendedDPS, weapons);
    Send(COMBAT_START, properties);
}

void AnalyticsManager::TrackCombatComplete(const std::string& levelUID, float recommendedDPS,
                                           const std::vector<std::shared_ptr<Weapon>>& weapons, bool win,
                                           int avgBattleFPS,
                                           const std::map<std::shared_ptr<Weapon>, int>& weaponAmmo) {
    int remainingAmmo = -1;
    if (!weapons.empty()) {
        auto it = weaponAmmo.find(weapons.front());
        if (it != weaponAmmo.end()) remainingAmmo = it->second;
    }
    JSONNode properties = JSONNode::Object();
    AddCombatProperties(properties, levelUID, recommendedDPS, weapons);
    properties["RemainingAmmo"] = remainingAmmo;
    properties["Result"] = win ? "Win" : "Loss";
    properties["AverageFPS"] = avgBattleFPS;
    Send(COMBAT_COMPLETE, properties);

    ProductAnalytics::SetUserPropertyOnce("CombatFPS", JSONNode(avgBattleFPS));
    const float scale = renderTierScale ? renderTierScale() : 1.0f;
    ProductAnalytics::SetUserPropertyOnce("GraphicsTier", JSONNode(scale * 10.0f));
}

void AnalyticsManager::TrackAutoplayToggle(bool value) {
    JSONNode properties = JSONNode::Object();
    properties["NewState"] = value;
    Send(TOGGLE_AUTOPLAY, properties);
}

void AnalyticsManager::TrackUpgradeWeaponRarity(const Weapon& weapon) {
    JSONNode properties = JSONNode::Object();
    properties["WeaponID"] = weapon.name;
    properties["NewWeaponRarity"] = weapon.stars.level() + 1;
    Send(UPGRADE_WEAPON_RARITY, properties);
}

void AnalyticsManager::TrackUpgradeWeaponLevel(const Weapon& weapon) {
    JSONNode properties = JSONNode::Object();
    properties["WeaponID"] = weapon.name;
    properties["NewLevel"] = weapon.level.level();
    properties["NewWeaponDPS"] = DPS(weapon);
    Send(UPGRADE_WEAPON_LEVEL, properties);
}

void AnalyticsManager::TrackHardCurrencySpend(const std::string& itemName, int itemPrice, int itemCount) {
    JSONNode properties = JSONNode::Object();
    properties["ItemName"] = itemName;
    properties["ItemPrice"] = itemPrice;
    properties["ItemCount"] = itemCount;
    Send(HARD_CURRENCY_SPEND, properties);
    EngineAnalytics::CustomEvent(HARD_CURRENCY_SPEND, properties);
}

} // namespace Grimward
