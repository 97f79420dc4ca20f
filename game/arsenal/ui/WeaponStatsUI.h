#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class ScrollRect;
class Text;
} // namespace engine

namespace Grimward {

class Weapon;
class WeaponUpgradeScreen;

// Vestigial: kept from the design; nothing in the game reaches it.
// A second details panel of the weapon's figures with the share the fitted mods add.
class WeaponStatsUI : public Behaviour {
public:
    Ref<WeaponUpgradeScreen> upgradeScreen;
    Ref<ScrollRect> statsScrollRect;
    Ref<Text> weaponName, tags, description, impact, puncture, slash, melee, armorPierce, range, preceision,
        stability, fireRate, critChance, critDamage, stoppingPower, ammo, mobility;

    void Init(std::shared_ptr<Weapon> weapon);

protected:
    void OnEnable() override;

private:
    std::shared_ptr<Weapon> m_weapon;
};

} // namespace Grimward
