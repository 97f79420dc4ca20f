#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class BattleScene;
class UI;

// Builds the battle's scene objects: the battle scene with its hero, camera rig, autopilot and
// sequences, the template catalogue, the battle time control, and the battle screen with its HUD,
// pause panel and result panels (registered in `ui`). `screens` is the canvas's screen container.
BattleScene* BuildBattleObjects(Transform* screens, UI& ui);

} // namespace Grimward
