#pragma once
#include "game/Prelude.h"

#include "engine/core/Event.h"
#include "game/missions/activities/IntelMission.h"

#include <array>
#include <memory>
#include <vector>

namespace Grimward {

class Weapon;
class ZVTimer;

// Six timed intel missions a day; a weapon sent on one is blocked until midnight. Nothing is
// saved. Reached as GameState::Activities->intel.
class IntelDailyActivity {
public:
    static constexpr int kMissions = 6;

    IntelDailyActivity();

    std::shared_ptr<ZVTimer> timer;
    Event<> onReset;
    std::array<std::shared_ptr<IntelMission>, kMissions> missions;
    std::vector<std::shared_ptr<Weapon>> usedWeapons;

    void CreateMissions();
    // The daily timer's callback.
    void Reset();
    void StartMission(const std::shared_ptr<IntelMission>& mission,
                      const std::vector<std::shared_ptr<Weapon>>& weapons);
    bool WeaponUsed(const std::shared_ptr<Weapon>& weapon) const;
    // Pays a completed mission's reward into the inventory, once; false for any other status.
    bool ClaimReward(const std::shared_ptr<IntelMission>& mission);
};

} // namespace Grimward
