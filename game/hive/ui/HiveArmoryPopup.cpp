#include "game/hive/ui/HiveArmoryPopup.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Grimward {

std::string HiveArmoryPopup::AmmoText(const std::string& weaponName, int amount) {
    return "<color=cyan>" + weaponName + "</color>\n     +" + std::to_string(amount) +
           " <color=yellow>ammo</color>";
}

void HiveArmoryPopup::Init(std::shared_ptr<Weapon> weapon, int amount) {
    gameObject()->SetActive(true);
    // A run carrying nothing still completes its Armory room: it says so instead of a card.
    if (weaponCard) {
        weaponCard->gameObject()->SetActive(weapon != nullptr);
        if (weapon) weaponCard->Init(weapon, nullptr);
    }
    if (label) label->text = weapon ? AmmoText(weapon->name, amount) : kNoWeapon;
}

} // namespace Grimward
