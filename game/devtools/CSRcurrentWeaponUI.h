#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Grimward {

class CSRweapon;

// The rounds left to the weapon in hand, magazine and reserve together.
class CSRcurrentWeaponUI : public Behaviour {
public:
    Ref<Text> ammoCount;
    Ref<CSRweapon> weapon;

    // Follows this weapon only: the label leaves the one it followed before.
    void SetWeapon(CSRweapon* value);
    void UpdateVisuals(int magazineAmmo, int inventoryAmmo);
};

} // namespace Grimward
