#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class CombatTimer;

// Shows what a time limit looks like: the timer on its object counts down, rests at zero for two
// seconds and starts again from four, for as long as it is shown.
class TutorialTimer : public Behaviour {
public:
    static constexpr float kCycleStart = 4;
    static constexpr float kRestBelowZero = -2;
    static constexpr float kShownMax = 100;

    float t = kCycleStart; // the scene may start the first countdown elsewhere

protected:
    void Start() override;
    void Update() override;

private:
    Ref<CombatTimer> m_timer;
};

} // namespace Grimward
