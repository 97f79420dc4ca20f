#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Shows one group of objects while its toggle is on and the other while it is off.
class ToggleHelper : public Behaviour {
public:
    std::vector<Ref<GameObject>> toggleOn;
    std::vector<Ref<GameObject>> toggleOff;

    void ToggleObjects(bool state);

protected:
    void Start() override;
};

} // namespace Grimward
