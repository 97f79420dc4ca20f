#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class UI;

// Builds the weapon page with its tabs and popups, the weapon info popup, the unlocked-weapon
// screen, the workshop with its dismantle screen and the skill tree into the main scene, and
// registers them with the UI.
void BuildWeaponPageScreens(Transform* screens, UI& ui);

} // namespace Grimward
