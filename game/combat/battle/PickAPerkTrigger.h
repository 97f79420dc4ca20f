#pragma once
#include "engine/core/Behaviour.h"
#include "game/Prelude.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A trigger placed after a room: entering it asks the battle for its perk screen and removes the trigger.
class PickAPerkTrigger : public Behaviour {
public:
    void ShowScreen();

protected:
    void Awake() override;

private:
    bool m_triggered = false;
};

} // namespace Grimward
