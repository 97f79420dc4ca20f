#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Grimward {

// A trigger on the path that reports the hero passing it.
class Waypoint : public Behaviour {
public:
    Event<Waypoint*> onHeroCollide;

    void OnTriggerEnter(Collider* other) override;
};

} // namespace Grimward
