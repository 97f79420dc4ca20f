#pragma once
#include "game/Prelude.h"

namespace Grimward {

class GameState;

// Builds the main scene's interface: the canvas, the registry with the fader and popups, the hub, the
// bottom menu, the tutorial objects and the 3D backdrop behind the hub; hands the registry and the
// story manager to the root.
void BuildMainSceneUI(GameState& root);

} // namespace Grimward
