/*
 * Gives the current profile a rifle and energy, then saves; without a profile it does nothing.
 */
#include "game/story/OpeningKitStandIn.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"

namespace Grimward {

void GrantOpeningKit() {
    if (!GameState::profile) return;
    // An owned rifle is reused, so a repeated call adds no second one; the energy has no such
    // check.
    auto rifle = WeaponManager::GetWeapon(ItemType::w_assault01);
    if (!rifle) rifle = WeaponManager::AddWeapon(ItemType::w_assault01);
    if (rifle && GameState::profile->equippedWeapons) GameState::profile->equippedWeapons->EquipWeapon(rifle);
    if (GameState::profile->inventory) GameState::profile->inventory->Add(ItemType::yellowEnergy, 40);
    GameState::SaveProfile();
}

} // namespace Grimward
