#pragma once
#include "game/Prelude.h"

#include "game/arsenal/WeaponSet.h"
#include "game/missions/activities/CombatActivity.h"

#include <memory>

namespace Grimward {

class Level;

// The repeatable warehouse battle: one yellow energy, 20 credits, played on the loadout road.
// Nothing of it is saved. Reached as GameState::Activities->warehouse.
class WarehouseDailyActivity : public CombatActivity {
public:
    static constexpr float kTimeLimit = 25;
    static constexpr float kHealthScale = 300;
    static constexpr int kCredits = 20;

    WarehouseDailyActivity();

    std::shared_ptr<Level> CreateLevel() const;
    std::shared_ptr<Level> UpdateAndReturnLevel();
    void StartMission();

    void OnLevelCompleted(MissionResults results) override;
    void StartSelectedLevel(WeaponSet weaponSet) override;

    const std::shared_ptr<Level>& level() const { return m_level; }

private:
    std::shared_ptr<Level> m_level;
};

} // namespace Grimward
