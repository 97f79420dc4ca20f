#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

class Hud;

// Vestigial: kept from the design; nothing in the game reaches it.
// A HUD button that draws the weapon of slot `id`.
class SwitchWeaponButton : public Behaviour {
public:
    int id = 0;
    Ref<Hud> hud;
    Ref<Text> ammoCounter;
    Ref<Button> button;

    void OnTap();
    // Usable only with rounds left; the count is white when selected and red at zero.
    void UpdateButton(int count, bool selected);

protected:
    void Start() override;
};

} // namespace Grimward
