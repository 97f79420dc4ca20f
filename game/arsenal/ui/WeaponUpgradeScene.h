#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"

#include <memory>

namespace Grimward {

class Weapon;

// Vestigial: kept from the design; nothing in the game reaches it.
// A stand-alone scene piece of the weapon page; only switches itself on and off.
class WeaponUpgradeScene : public Behaviour {
public:
    void Init(const std::shared_ptr<Weapon>& weapon);
    void Dispose();
};

} // namespace Grimward
