#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// Shows a panel while the toggle on its own object is on.
class ScreenToggle : public Behaviour {
public:
    Ref<GameObject> Screen;

protected:
    void Start() override;

private:
    void OnValueChanged(bool isOn);
};

} // namespace Grimward
