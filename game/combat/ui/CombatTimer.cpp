#include "game/combat/ui/CombatTimer.h"

#include <cmath>

namespace Grimward {

std::string CombatTimer::SecondsText(float time) {
    return std::to_string(int(std::floor(time))) + ".";
}

std::string CombatTimer::MillisecondsText(float time) {
    const float fraction = time - std::floor(time);
    return std::to_string(int(std::lround(fraction * 1000)));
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
