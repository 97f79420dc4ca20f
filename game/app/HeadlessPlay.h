#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Grimward {

// Plays a session by itself when the game runs without a display, the way a player does: it taps
// what it sees (every press is a touch at the control's place on screen, through the engine's input,
// so a popup on top takes the tap), follows the story, levels its weapons and claims its rewards at
// the hub, plays the campaign's runs and leaves the battles to the autopilot. It logs one line per
// battle and writes a screenshot of the hub, of a battle in progress and of a result panel.
//
// What would leave a player stuck is a failure, logged once with the screens open: a tap that lands
// on something else, an errand that comes to nothing, or a stall (outside a battle, nothing on screen
// changes for kStallSeconds; in a battle, the hero's health, rounds, kills and place stay the same for
// kBattleStallSeconds).
class HeadlessPlay {
public:
    static constexpr float kStallSeconds = 30;
    static constexpr float kBattleStallSeconds = 60;

    struct Options {
        std::filesystem::path shotsDir; // empty: no screenshots
        // Off: the director never starts anything from the hub; it plays the run screens and battles
        // that something else opened (a player's own way into an activity).
        bool startFromHub = true;
        // On: the wall clock (energy, timers) moves with the run's frames instead of the machine's
        // clock, so a run plays the same however fast the machine steps it.
        bool clockFollowsFrames = false;
    };

    // Installs the director on the running application (a per-frame hook; no scene object).
    static void Install(Options options);
    static void Uninstall();
    static bool installed();

    // The lines logged so far, one per finished battle.
    static const std::vector<std::string>& summaries();
    static int battlesWon();
    static int battlesLost();
    // Everything that would have left a player stuck, in the order it happened (each once).
    static const std::vector<std::string>& failures();
    // Bottom-menu entries opened so far, by the words on them ("MAP"), and hub buttons, by the name of
    // their object ("Hub_TASKS").
    static const std::set<std::string>& opened();
    // Seconds of play from the start at which each campaign progress (completed levels) was reached.
    static const std::map<int, double>& progressTimes();

    // The one-line summary of a battle; health as a fraction of the maximum.
    static std::string Summary(int number, const std::string& level, const std::string& status, int kills,
                               float seconds, float healthFraction);

private:
    static void Tick();
    static void StepClock();
};

} // namespace Grimward
