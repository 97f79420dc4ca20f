#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Grimward {

class Weapon;
class WeaponUpgradeScreen;

// Vestigial: kept from the design; nothing in the game reaches it.
// An ammunition panel of the weapon page; it keeps the page's weapon and draws nothing.
class WeaponAmmoManagerUI : public Behaviour {
public:
    Ref<WeaponUpgradeScreen> weaponUpgradeScreen;

    void Init(std::shared_ptr<Weapon> weapon) { m_weapon = std::move(weapon); }
    void UpdateVisuals() {}
    const std::shared_ptr<Weapon>& weapon() const { return m_weapon; }

protected:
    void OnEnable() override;

private:
    std::shared_ptr<Weapon> m_weapon;
};

} // namespace Grimward
