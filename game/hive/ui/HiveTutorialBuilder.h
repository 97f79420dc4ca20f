#pragma once
#include "game/Prelude.h"

namespace engine {
class Transform;
}

namespace Grimward {

class Tutorial;

// The tutorial bubbles of the run screen's first runs, on the tutorial overlay: `EnterTheGrid`
// (weapon pick), `CombatPlanningEnemy`, `CombatPlanningGear` and `StartMainCampaign` (briefing),
// `HiveCompleted` (complete popup). Each points at the control it talks about.
void BuildHiveTutorials(Transform* overlay, Tutorial& tutorial);

} // namespace Grimward
