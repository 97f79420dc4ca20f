#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace Grimward {

// The countdown of a time-limited battle: whole seconds with a point, then milliseconds.
class CombatTimer : public Behaviour {
public:
    Ref<Text> seconds;
    Ref<Text> milliseconds;
    float alarmColorTreshold = 5;

    void Init(float duration);
    void SetTimer(float time);

    // The two label texts for a time left, as the timer shows them.
    static std::string SecondsText(float time);
    static std::string MillisecondsText(float time);
};

} // namespace Grimward
