/*
 * Writes straight into the profile and activities held by the running game, so both must exist
 * before the call.
 */
#include "tests/support/SeasonedProfile.h"

#include "game/app/GameState.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/Profile.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"

namespace Grimward {

void SeasonedProfile(std::initializer_list<ItemType> weapons) {
    auto& equipped = *GameState::profile->equippedWeapons;
    // A type for which AddWeapon gives back null is passed over.
    for (ItemType type : weapons)
        if (auto weapon = WeaponManager::AddWeapon(type)) equipped.EquipWeapon(weapon);
    auto& inventory = *GameState::profile->inventory;
    inventory.Add(ItemType::yellowEnergy, 40);
    inventory.Add(ItemType::crystals, 3000);
    inventory.Add(ItemType::credits, 50000);
    MainDailyActivity& campaign = *GameState::Activities->campaign;
    for (int i = 0; i < 14; ++i) {
        // Opening an act uses up no pass: progress is forced fourteen times however many acts end
        // on the way, and an act completed by the last pass is left unopened.
        if (campaign.actCompleted()) campaign.StartNextAct();
        campaign.ForceIncrementProgress();
    }
}

} // namespace Grimward
