#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace Grimward {

class Weapon;
class WeaponCard;

// What an Armory room refilled; dismissed by its continue button.
class HiveArmoryPopup : public Behaviour {
public:
    static constexpr const char* kNoWeapon = "No weapon to refill.";
    Ref<WeaponCard> weaponCard;
    Ref<Text> label;

    void Init(std::shared_ptr<Weapon> weapon, int amount);

    // "<color=cyan>name</color>\n     +12 <color=yellow>ammo</color>", shared with the loot pick.
    static std::string AmmoText(const std::string& weaponName, int amount);
};

} // namespace Grimward
