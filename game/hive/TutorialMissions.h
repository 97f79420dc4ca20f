#pragma once
#include "game/Prelude.h"

#include <memory>

namespace Grimward {

class Level;
class TheHiveGrid;

// The preset missions of the two tutorial runs: fixed enemies, an invincible hero.
namespace TutorialMissions {

enum class Room { Zombie, Dog };

// `final` picks the Boss room's name and end room.
std::shared_ptr<Level> Build(const TheHiveGrid& run, Room room, bool final);

} // namespace TutorialMissions
} // namespace Grimward
