/*
 * Writes the player's campaign progress as a percentage into a text on each enabling.
 */
#include "game/ui/LeagueUI.h"
#include "game/app/GameState.h"
#include "game/missions/activities/LevelManager.h"

#include <cstdio>

namespace Grimward {

std::string LeagueUI::PercentileText(float userProgress) {
    char text[16];
    // The width of four includes the point: 0.034 gives "03.4", 0.5 gives "50.0" and 1 gives
    // "100.0".
    std::snprintf(text, sizeof text, "%04.1f", static_cast<double>(userProgress) * 100.0);
    return text;
}

void LeagueUI::OnEnable() {
    if (!playersBeated || !GameState::Activities) return;
    playersBeated->text = "You beat <color=white>" + PercentileText(GameState::Activities->userProgress()) +
                          "%</color> of players!";
}

} // namespace Grimward
