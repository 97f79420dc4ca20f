#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Grimward {

// A one-shot volume on the guided battle's path: the hero walking in starts the next step and the
// volume is gone. Anything else passing through is ignored.
class TutorialTrigger : public Behaviour {
public:
    Event<> OnEnter;

    bool fired() const { return m_fired; }

    void OnTriggerEnter(Collider* other) override;

private:
    bool m_fired = false;
};

} // namespace Grimward
