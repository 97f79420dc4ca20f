#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Turns its object in steps about its own z axis while enabled, on real time.
class LoadingIcon : public Behaviour {
public:
    float stepAngle = 30;      // degrees
    float stepDuration = 0.1f; // seconds

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Spin();
};

} // namespace Grimward
