#pragma once
#include "game/Prelude.h"

#include <string>

namespace Grimward {

enum class DropType { Health = 0, Ammo = 1, Credits = 2, Energy = 3, Omen = 4 };

// Which weapons an ammunition drop refills: pistol, shotgun, rifle, sniper.
enum class AmmoType { ammo1 = 0, ammo2 = 1, ammo3 = 2, ammo4 = 3 };

// What one drop gives the hero.
struct DropInfo {
    DropType type = DropType::Health;
    AmmoType ammoType = AmmoType::ammo1;
    int amount = 0;  // units of ammunition or credits
    float value = 0; // health fraction of a health drop (0.05 = 5 % of the maximum)

    DropInfo() = default;
    DropInfo(DropType type_, int amount_) : type(type_), amount(amount_) {}
    DropInfo(DropType type_, float value_) : type(type_), value(value_) {}
    DropInfo(AmmoType ammoType_, int amount_) : type(DropType::Ammo), ammoType(ammoType_), amount(amount_) {}

    // The banner the HUD shows when the drop is picked.
    std::string ToString() const;
};

std::string ToString(DropType type);
std::string ToString(AmmoType type);

} // namespace Grimward
