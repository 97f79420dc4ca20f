#pragma once
#include "game/Prelude.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Grimward {

class CombatActivity;
class Level;
class TheHiveGrid;
class Weapon;
class WeaponSet;

// The screens an activity's battle goes through: the loadout planning, the battle itself and the
// hive's map. They sit a layer above the activities, so the composition root fills these hooks when
// the UI registry is set up; an activity calls the functions below, and an empty hook does nothing,
// as a missing screen does.
struct BattleScreens {
    using SetCallback = std::function<void(std::shared_ptr<WeaponSet>)>;
    using Weapons = std::vector<std::shared_ptr<Weapon>>;

    static inline std::function<void(std::shared_ptr<Level>, SetCallback, std::shared_ptr<WeaponSet>,
                                     const std::string&)>
        planning;
    // The planning with the weapons already spent greyed out.
    static inline std::function<void(std::shared_ptr<Level>, Weapons, std::shared_ptr<WeaponSet>,
                                     SetCallback)>
        planningWithout;
    static inline std::function<void(std::shared_ptr<Level>, const WeaponSet&, CombatActivity*)> battle;
    static inline std::function<void(std::shared_ptr<TheHiveGrid>)> hive;

    static void Plan(std::shared_ptr<Level> level, SetCallback onChosen,
                     std::shared_ptr<WeaponSet> lastSelected, const std::string& cinematicName);
    static void Plan(std::shared_ptr<Level> level, Weapons disabledWeapons,
                     std::shared_ptr<WeaponSet> lastSelected, SetCallback onChosen);
    // Every mode's battle; the activity hears the outcome through OnLevelCompleted.
    static void Fight(std::shared_ptr<Level> level, const WeaponSet& weapons, CombatActivity* activity);
    static void ShowHive(std::shared_ptr<TheHiveGrid> grid);
};

} // namespace Grimward
