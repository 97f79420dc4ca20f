#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class UI;
class WeaponCard;
class WeaponPicker;

// Builds the arsenal's screens into the main scene: armory with its encyclopaedia, loadout, slot
// selection, pre-battle selection and loadout planning, and registers them with the UI.
void BuildArsenalScreens(Transform* screens, UI& ui);

// The weapon card of the grids: a copy of the template every weapon list builds.
WeaponCard* BuildWeaponCard(Transform* parent);
// The same card as its bare plate (tap, tint, grid cell); its elements are built when the list
// first needs them (WeaponCard::BuildElements), so a long list opens without building every card.
WeaponCard* BuildWeaponCardShell(Transform* parent);

// The modal weapon picker over a grid of weapon cards, shared by every screen that picks a weapon.
WeaponPicker* BuildWeaponPicker(Transform* parent);

} // namespace Grimward
