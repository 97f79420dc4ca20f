#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Grimward {

// Plays a session by itself when the game runs without a display: from the hub it starts the next
// battle as a player would, leaves it to the autopilot, waits for the result panel, goes back to the
// hub and starts the next one, for as long as the run lasts. It logs one line per battle and writes
// a screenshot of the hub, of a battle in progress and of a result panel.
class HeadlessPlay {
public:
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

    // The one-line summary of a battle; health as a fraction of the maximum.
    static std::string Summary(int number, const std::string& level, const std::string& status, int kills,
                               float seconds, float healthFraction);

private:
    static void Tick();
    static void StepClock();
};

} // namespace Grimward
