#pragma once
#include "game/Prelude.h"

#include "engine/analytics/AnalyticsProperties.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class MinutelyTimer;
class Weapon;

// The game's one door to the analytics clients: tracking calls with the game's own objects become
// named events with typed properties. Nothing the game does depends on the answers.
class AnalyticsManager {
public:
    static constexpr const char* TUTORIAL_STEP = "TUTORIAL_STEP";
    static constexpr const char* LEVEL_START = "LEVEL_START";
    static constexpr const char* LEVEL_COMPLETE = "LEVEL_COMPLETE";
    static constexpr const char* HEX_COMPLETED = "HEX_COMPLETED";
    static constexpr const char* COMBAT_START = "COMBAT_START";
    static constexpr const char* COMBAT_COMPLETE = "COMBAT_COMPLETE";
    static constexpr const char* TOGGLE_AUTOPLAY = "TOGGLE_AUTOPLAY";
    static constexpr const char* UPGRADE_WEAPON_RARITY = "UPGRADE_WEAPON_RARITY";
    static constexpr const char* UPGRADE_WEAPON_LEVEL = "UPGRADE_WEAPON_LEVEL";
    static constexpr const char* HARD_CURRENCY_SPEND = "HARD_CURRENCY_SPEND";

    // The product-analytics key is a setting, never built in: the environment variable
    // GRIMWARD_ANALYTICS_KEY, empty when unset.
    static std::string ApiKey();
    // The current render tier's resolution scale; the render pipeline sets it.
    static inline std::function<float()> renderTierScale;

    AnalyticsManager();
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Init();
    void TrackLogIn() {}
    void InitCallback() {}

    void TrackTutorialStep(int id, const std::string& description);
    // The hex run: its uid and the weapons it carries in slot order (entries may be empty).
    void TrackGridStart(const std::string& gridUID, const std::vector<std::shared_ptr<Weapon>>& weapons);
    void TrackGridEnd(const std::string& gridUID, bool completed, int completedHexCount,
                      const std::vector<int>& remainingAmmo, float remainingHP);
    void TrackHexCompleted(const std::string& gridUID, const std::string& hexType);
    // A battle: the level's uid and required damage per second, and the loadout.
    void TrackCombatStart(const std::string& levelUID, float recommendedDPS,
                          const std::vector<std::shared_ptr<Weapon>>& weapons);
    void TrackCombatComplete(const std::string& levelUID, float recommendedDPS,
                             const std::vector<std::shared_ptr<Weapon>>& weapons, bool win, int avgBattleFPS,
                             const std::map<std::shared_ptr<Weapon>, int>& weaponAmmo);
    void TrackAutoplayToggle(bool value);
    void TrackUpgradeWeaponRarity(const Weapon& weapon);
    void TrackUpgradeWeaponLevel(const Weapon& weapon);
    void TrackHardCurrencySpend(const std::string& itemName, int itemPrice, int itemCount);

    int firstSessionDuration() const { return m_firstSessionDuration; }

private:
    void OnFirstSessionMinute();
    static int YellowEnergy();
    static void Send(const char* eventName, const AnalyticsProperties& properties);
    // The weapon-reading calls (the grid start, the combat properties, the upgrades) are defined in
    // game/arsenal/FoundationArsenal.cpp, beside the weapon they read.
    static void AddCombatProperties(AnalyticsProperties& properties, const std::string& levelUID,
                                    float recommendedDPS,
                                    const std::vector<std::shared_ptr<Weapon>>& weapons);

    int m_firstSessionDuration = 0;
    // One clock for the first session, however often tutorial step 0 comes again.
    std::unique_ptr<MinutelyTimer> m_firstSessionTimer;
};

} // namespace Grimward
