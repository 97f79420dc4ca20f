#pragma once
#include "game/Prelude.h"

#include "game/missions/MissionResults.h"

namespace Grimward {

class WeaponSet;

// How a battle is started for an activity and how it reports back.
class CombatActivity {
public:
    virtual ~CombatActivity() = default;

    // Called by the battle screen after every battle started for this activity, whatever the outcome.
    virtual void OnLevelCompleted(MissionResults results) = 0;
    // Starts the activity's current level with the chosen loadout.
    virtual void StartSelectedLevel(WeaponSet weaponSet) = 0;
};

} // namespace Grimward
