#pragma once
#include "game/Prelude.h"

#include <string>

namespace engine {
class Transform;
}

namespace Grimward {

class GlobalMapScreen;
class MapButton;
class UI;
class WikiScreen;

// Builds the world map screen over its 3D set, the codex with its stage, and the older collection
// screens and popup, and registers them with the UI. Call before the bottom menu is built.
GlobalMapScreen* BuildWorldMap(Transform* screens, UI& ui);
// A map button plate like the scene's, under the given parent (tests build their own).
MapButton* BuildMapButton(Transform* parent, const std::string& name, const std::string& title);
WikiScreen* BuildCodexScreen(Transform* screens, UI& ui);

} // namespace Grimward
