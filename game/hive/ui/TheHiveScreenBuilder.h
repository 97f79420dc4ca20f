#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class HiveHexUI;
class TheHiveCombatScreen;
class UI;

// Builds the run screen with its popups into the main scene, the map scene (floor, fog, map
// camera, world-space canvas with the tile template) beside it, and registers the screen.
TheHiveCombatScreen* BuildTheHiveScreen(Transform* screens, UI& ui);
// A map tile like the template, under the given parent.
HiveHexUI* BuildHexTile(Transform* parent);

} // namespace Grimward
