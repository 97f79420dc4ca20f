#pragma once
#include "game/Prelude.h"

namespace Grimward {

class GrimwardRoom;
class Map;
class TutorialRun;
class TutorialTimer;
class TutorialTrigger;

// The guided steps of the opening battle, laid onto its map: the running hint from the start, and
// past the fight a trigger that swaps it for the time-limit hint. They go with the map.
struct TutorialRunSteps {
    TutorialRun* runHint = nullptr;
    TutorialTimer* timeLimitHint = nullptr;
    TutorialTrigger* afterFight = nullptr;
};

// `fightRoom` is a room of `map`; the trigger sits `triggerZ` into it along the path.
TutorialRunSteps BuildTutorialRunSteps(Map& map, GrimwardRoom& fightRoom, float triggerZ);

} // namespace Grimward
