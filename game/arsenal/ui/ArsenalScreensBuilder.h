#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class UI;
class WeaponCard;

// Builds the arsenal's screens into the main scene: armory with its encyclopaedia, loadout, slot
// selection, pre-battle selection and loadout planning, and registers them with the UI.
void BuildArsenalScreens(Transform* screens, UI& ui);

// The weapon card of the grids: a copy of the template every weapon list builds.
WeaponCard* BuildWeaponCard(Transform* parent);

} // namespace Grimward
