#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "engine/json/JSONNode.h"
#include "game/arsenal/WeaponSet.h"
#include "game/arsenal/WeaponTag.h"
#include "game/missions/activities/CombatActivity.h"
#include "game/missions/activities/MapActivity.h"

#include <array>
#include <memory>
#include <string>

namespace Grimward {

class ITimeToRewardConverter;
class Level;
class ZVTimer;

// Three daily battles, each won only by weapons of one damage type. Played on the loadout road.
// Reached as GameState::Activities->challenges.
class ChallengesDailyActivity : public MapActivity, public CombatActivity {
public:
    static constexpr int kChallenges = 3;
    static constexpr float kTimeLimit = 25;

    ChallengesDailyActivity(int unlockedLevel, std::shared_ptr<ITimeToRewardConverter> timeToRewardConverter);
    ~ChallengesDailyActivity() override;

    std::shared_ptr<ZVTimer> timer;
    Event<> onReset;
    std::array<std::shared_ptr<Level>, kChallenges> levels;
    int tier = 1;
    // Beyond this tier enemy health passes what a float holds.
    static constexpr int kMaxTier = 200;

    std::string mapDescription() const override;
    int availableCount() const;

    std::shared_ptr<Level> CreateLevel(const std::string& uid, WeaponTag weaponTag) const;
    void CreateLevels();
    void StartMission(int levelId);
    // The daily timer's callback.
    void Reset();

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weaponSet) override;

    int selectedLevelId() const { return m_selectedLevelId; }
    const std::shared_ptr<WeaponSet>& lastSelectedWeapon(int levelId) const;

protected:
    void OnUnlock() override;
    void LoadFromJSON(const JSONNode& node) override;
    void SaveToJSON(JSONNode& node) const override;

private:
    std::shared_ptr<ITimeToRewardConverter> m_timeToRewardConverter;
    std::array<std::shared_ptr<WeaponSet>, kChallenges> m_lastSelectedWeapon;
    int m_selectedLevelId = 0;
};

} // namespace Grimward
