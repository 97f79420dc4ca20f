#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Grimward {

class ZVTimerUI;

// The store's free crate offer: a dot while the 12-hour crate is waiting, its countdown, and a tap
// that takes it and presents the weapon on the shipments screen.
class FreeShopCratePopup : public Behaviour {
public:
    static constexpr const char* kNotAvailable = "Not available now.";

    Ref<GameObject> notification;
    Ref<ZVTimerUI> timer;

    void UpdateVisuals();
    void OnTap();

protected:
    void OnEnable() override;
};

} // namespace Grimward
