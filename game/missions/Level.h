#pragma once
#include "game/Prelude.h"

#include "engine/core/Ref.h"
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponTag.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/ItemType.h"
#include "game/foundation/ResolvedReward.h"
#include "game/missions/Species.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class CombatStatsModifier;
class DamageDirector;
class DamageModel;
class DropSpawner;
class GrowingPrice;
class LevelCollection;
class Map;
class Price;
class RewardContainer;

enum class Difficulty { Easy = 0, Challenging = 1, Hard = 2, Impossible = 3 };

enum class ActivityID { None = 0, Campaign = 1, Tower = 2, Challenge = 3, Vivadovi = 4, Warehouse = 5 };

template <> struct EnumNames<Difficulty> {
    static constexpr EnumMember<Difficulty> members[] = {
        {Difficulty::Easy, "Easy"},
        {Difficulty::Challenging, "Challenging"},
        {Difficulty::Hard, "Hard"},
        {Difficulty::Impossible, "Impossible"},
    };
};
inline std::string ToString(Difficulty value) {
    return std::string(EnumName(value));
}

template <> struct EnumNames<ActivityID> {
    static constexpr EnumMember<ActivityID> members[] = {
        {ActivityID::None, "None"},         {ActivityID::Campaign, "Campaign"},
        {ActivityID::Tower, "Tower"},       {ActivityID::Challenge, "Challenge"},
        {ActivityID::Vivadovi, "Vivadovi"}, {ActivityID::Warehouse, "Warehouse"},
    };
};
inline std::string ToString(ActivityID value) {
    return std::string(EnumName(value));
}

// One battle of any mode: enemies per room, limits, requirements, price, rewards, scripted switches.
class Level : public std::enable_shared_from_this<Level> {
public:
    Level(std::string uid, float timeLimit, float enemyHealthScale, RoomSpeciesList roomSpecies);
    explicit Level(const JSONNode& node);

    std::string uid;
    std::string name;
    std::string description;
    float enemyHealthScale = 0;
    float enemyDamageScale = 1.0f;
    float difficultyStart = 0;
    float difficultyDelta = 0;
    int roomCount = 0;
    float timeLimit = 0; // 1 second or less: no time limit
    float timeBonus = 0;
    bool infinite = false;
    std::weak_ptr<LevelCollection> owner;
    std::shared_ptr<Level> prevLevel;
    std::string additionalPrevLevelUid; // empty: none
    std::vector<ItemType> requiredWeapons;
    std::vector<WeaponTag> requiredWeaponsTags; // empty: any weapon
    int requiredWeaponsCount = 4;
    int requiredWeaponsStars = 0;
    int requiredPlayerLevel = 0;
    std::shared_ptr<Price> requiredEnergy; // null: free
    std::shared_ptr<RewardContainer> firstTimeReward;
    std::shared_ptr<RewardContainer> reward;
    bool m_completed = false;
    bool replayable = false;
    bool ticketsSimAvailable = false;
    int dailyWinsCount = 0;
    int dailyWinsLimit = 0;
    bool refreshable = false;
    std::shared_ptr<GrowingPrice> refreshPrice;
    bool invincibleHero = false;
    bool infiniteAmmo = false;
    float startingHealth = -1.0f; // -1: full health
    bool suppressWinScreen = false;
    // A run room's place in its run, from 1, set as the run starts its battle; 0 outside a run.
    int runRoom = 0;
    std::string customLevel; // empty: a generated map
    std::string startRoom;   // empty: the generator's default
    std::string endRoom;     // empty: the generator's default
    bool arenas = false;
    bool perksEnabled = false;
    std::shared_ptr<CombatStatsModifier> combatStatsModifier;
    RoomSpeciesList roomSpecies;
    float requiredDPS = 0;
    // The highest recommended power a saved run or level may carry; more is a damaged save.
    static constexpr float kMaxRequiredDPS = 1e7f;
    float requiredPlayerDamage = 0.2f;
    std::vector<std::string> rooms;
    float levelLength = 0;
    float speciesCountScale = 0;
    Ref<DamageModel> damageModel; // the developer damage bench's; nothing sets or reads it

    // The registry of the older mission table; nothing in the game adds to it.
    static std::vector<std::shared_ptr<Level>> ALL;
    static std::shared_ptr<Level> GetLevel(const std::string& uid);
    static std::vector<std::shared_ptr<Level>> GetLevelsByItem(ItemType itemType);
    static bool IsLevelCompleted(const std::string& uid);

    bool isCompleted() const { return m_completed; }
    bool limitedVictoryCount() const { return dailyWinsLimit > 0; }
    int attemptsLeft() const { return dailyWinsLimit - dailyWinsCount; }
    bool lockedByPreviousLevel() const { return prevLevel && !prevLevel->isCompleted(); }
    bool lockedByAdditionalLevel() const;
    bool lockedByPrevOrAdditional() const { return lockedByPreviousLevel() || lockedByAdditionalLevel(); }
    bool isCooldownLocked() const;

    ResolvedReward SetCompleteAndGetReward();
    void SetReward(std::shared_ptr<RewardContainer> newReward) { reward = std::move(newReward); }
    bool HasReward(ItemType itemType) const;

    // Builds a level's battle map. Combat fills it at start-up (RegisterMapGenerators), so that
    // missions names no generator.
    using MapBuilder =
        std::function<Map*(const Level&, std::shared_ptr<DamageDirector>, std::shared_ptr<DropSpawner>)>;
    static inline MapBuilder mapBuilder;

    // A hand-made map when customLevel names one, else a generated chain of rooms; none (after a
    // log line) while no map builder is registered.
    Map* GetMap(std::shared_ptr<DamageDirector> damageDirector, std::shared_ptr<DropSpawner> dropSpawner);

    float GetRecommendedDPS(int /*roomIndex*/) const { return requiredDPS; }
    float GetPredictedRunTime() const;
    Difficulty GetDifficulty() const;
    std::string RequredWeaponAsString(const std::string& requirementsColor) const;

    bool Refresh();
    void Reset();

    JSONNode GetLevelJSON() const;
};

} // namespace Grimward
