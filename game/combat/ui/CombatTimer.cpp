/*
 * Splits a time into two labels, whole seconds and milliseconds, and colours both red below the
 * alarm threshold; Init also shows the timer.
 */
#include "game/combat/ui/CombatTimer.h"

#include <cmath>
#include <cstdio>

namespace Grimward {

namespace {
// Both labels come from one rounded count of milliseconds, so 3.9996 s reads "4.000", not "3.1000".
long long WholeMilliseconds(float time) { return std::llround(double(time) * 1000.0); }
// Rounds down where plain division rounds towards zero: -250 / 1000 gives -1 here, not 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

std::string CombatTimer::SecondsText(float time) {
    return std::to_string(FloorDiv(WholeMilliseconds(time), 1000)) + ".";
}

std::string CombatTimer::MillisecondsText(float time) {
    const long long ms = WholeMilliseconds(time);
    char buf[8];
    // The floored remainder stays within 0 to 999, even for negative times, so three digits
    // suffice: 3.042 s gives "042".
    std::snprintf(buf, sizeof buf, "%03d", int(ms - FloorDiv(ms, 1000) * 1000));
    return buf;
}

void CombatTimer::Init(float duration) {
    SetTimer(duration);
    gameObject()->SetActive(true);
}

void CombatTimer::SetTimer(float time) {
    const Color color = time < alarmColorTreshold ? Color::red : Color::white;
    if (seconds) {
        seconds->text = SecondsText(time);
        seconds->color = color;
    }
    if (milliseconds) {
        milliseconds->text = MillisecondsText(time);
        milliseconds->color = color;
    }
}

} // namespace Grimward
