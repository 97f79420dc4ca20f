#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Grimward {

// Vestigial: kept from the design; nothing in the game reaches it.
// An older upgrade panel of character and weapons; every handler is empty.
class UpgradeScreen : public Behaviour {
public:
    Ref<Text> SoftCurrency, characterStats, characterUpgradeCost, primaryWeaponStats,
        primaryWeaponUpgradeCost, secondaryWeaponStats, secondaryWeaponUpgradeCost;

    void UpgradeCharacter() {}
    void UpgradePrimaryWeapon() {}
    void UpgradeSecondaryWeapon() {}
    void UpdateUI() {}

protected:
    void OnEnable() override { UpdateUI(); }
};

} // namespace Grimward
