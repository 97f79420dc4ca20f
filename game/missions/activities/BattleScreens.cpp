/*
 * Hands each request for a screen to the hook of that kind, testing it first because calling an
 * empty std::function throws.
 */
#include "game/missions/activities/BattleScreens.h"

namespace Grimward {

void BattleScreens::Plan(std::shared_ptr<Level> level, SetCallback onChosen,
                         std::shared_ptr<WeaponSet> lastSelected, const std::string& cinematicName) {
    if (planning) planning(std::move(level), std::move(onChosen), std::move(lastSelected), cinematicName);
}

void BattleScreens::Plan(std::shared_ptr<Level> level, Weapons disabledWeapons,
                         std::shared_ptr<WeaponSet> lastSelected, SetCallback onChosen) {
    if (planningWithout)
        planningWithout(std::move(level), std::move(disabledWeapons), std::move(lastSelected),
                        std::move(onChosen));
}

// The weapons go on by reference and the activity as a bare pointer, so a hook that needs the
// weapons after it returns must copy them, and the activity must outlive the battle.
void BattleScreens::Fight(std::shared_ptr<Level> level, const WeaponSet& weapons, CombatActivity* activity) {
    if (battle) battle(std::move(level), weapons, activity);
}

void BattleScreens::ShowHive(std::shared_ptr<TheHiveGrid> grid) {
    if (hive) hive(std::move(grid));
}

} // namespace Grimward
