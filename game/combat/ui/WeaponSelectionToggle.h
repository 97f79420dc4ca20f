#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace Grimward {

class Hud;
class RangedWeapon;

// One weapon slot button of the HUD: clip count, selection marker, tap to switch.
class WeaponSelectionToggle : public Behaviour {
public:
    Ref<Text> ammo;
    Ref<Button> button;
    Ref<Hud> hud;
    Ref<GameObject> weaponIcon;
    int weaponId = 0;
    Ref<GameObject> selected;

    void Init(RangedWeapon* weapon, bool isSelected);
    void UpdateVisuals(bool value);
    void OnTap();
    RangedWeapon* weapon() const;

protected:
    void OnEnable() override;

private:
    Ref<RangedWeapon> m_weapon;
};

} // namespace Grimward
