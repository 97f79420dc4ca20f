#include "game/arsenal/ui/BattleLauncher.h"
#include "game/arsenal/WeaponSet.h"
#include "game/combat/CSRBattleScreen.h"
#include "game/missions/Level.h"

#include "engine/core/Object.h"

namespace Grimward {

bool BattleLauncher::Start(std::shared_ptr<Level> level, const WeaponSet& weapons, CombatActivity* activity) {
    auto* screen = Object::FindObjectOfType<CSRBattleScreen>(true);
    if (!screen || !level) return false;
    screen->Show(std::move(level), weapons, activity);
    return true;
}

} // namespace Grimward
