#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class MainScreen;
class UI;

// The crate popup, the crate-opening screen with its 3D set, and the hub's four crate slots.
void BuildCrateScreens(Transform* screens, Transform* popups, UI& ui, MainScreen* hub);

} // namespace Grimward
