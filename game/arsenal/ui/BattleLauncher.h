#pragma once
#include "game/Prelude.h"

#include <memory>

namespace Grimward {

class CombatActivity;
class Level;
class WeaponSet;

// The pre-battle screens' one road into a battle: the battle screen's Show.
namespace BattleLauncher {
// False when there is no battle screen to open.
bool Start(std::shared_ptr<Level> level, const WeaponSet& weapons, CombatActivity* activity);
} // namespace BattleLauncher

} // namespace Grimward
