#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// A toggle of a group that swaps a default panel for its own info panel while it is on.
class EventInfoToggle : public Behaviour {
public:
    Ref<GameObject> defaultInfoPanel;
    Ref<GameObject> infoPanel;
    Ref<Toggle> toggle;

    void OnTap(bool state);

protected:
    void Start() override;
};

} // namespace Grimward
