#pragma once
#include "game/Prelude.h"

namespace Grimward {

// The story's cinematic sets: the 26 templates under "Cinematics/" on seven placeholder sets (gate
// lab, freight elevator, ship exterior, drop-ship interior, hangar, briefing room, act 3), each a lit
// set with a camera path on real time. "Act2/Hangar" is also the hub's backdrop.
namespace CinematicSets {
void Register();
// The seconds each timed shot's camera path lasts, by scene name (0 for a held shot).
float PathSeconds(const char* sceneName);
} // namespace CinematicSets

} // namespace Grimward
