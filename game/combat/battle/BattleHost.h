#pragma once
#include "game/Prelude.h"

#include "game/missions/MissionResults.h"

namespace Grimward {

// The screen a battle is played in, as the battle sees it: where its result goes when it ends. The
// battle screen (combat/ui/CSRBattleScreen) implements it.
class BattleHost {
public:
    virtual ~BattleHost() = default;

    virtual void LevelCompleted(MissionResults results) = 0;
    // The player's autopilot choice when the battle is cleared away, kept for the next battle.
    virtual void KeepAutoplay(bool autoplay) = 0;
};

} // namespace Grimward
