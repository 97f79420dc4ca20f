#pragma once
#include "game/Prelude.h"

#include <memory>

namespace Grimward {

class Weapon;
class WeaponPartUpgradeable;

// A part upgrade the player can make now.
struct WeaponPartPair {
    std::shared_ptr<Weapon> weapon;
    std::shared_ptr<WeaponPartUpgradeable> weaponPart;
};

} // namespace Grimward
