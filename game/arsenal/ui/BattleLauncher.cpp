/*
 * Hands the level, weapons and activity to the battle screen, or returns false and shows nothing
 * when the screen or the level is null.
 */
#include "game/arsenal/ui/BattleLauncher.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/ui/CSRBattleScreen.h"
#include "game/missions/Level.h"

#include "game/app/UI.h"

namespace Grimward {

bool BattleLauncher::Start(std::shared_ptr<Level> level, const WeaponSet& weapons, CombatActivity* activity) {
    CSRBattleScreen* screen = UI::CSRBattle.get();
    if (!screen || !level) return false;
    screen->Show(std::move(level), weapons, activity);
    return true;
}

} // namespace Grimward
