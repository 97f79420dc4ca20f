/*
 * Decides which materials a weapon needs for its next star and carries out the merge.
 * GetCraftRequirements turns the star count into a rule and Meet tests a candidate against it.
 * Merge does not consult that rule, so the caller has to match the materials first.
 */
#include "game/arsenal/WeaponWorkshop.h"
#include "game/arsenal/Weapon.h"
#include "game/foundation/AnalyticsManager.h"
#include "game/foundation/EventManager.h"
#include "game/app/GameState.h"

namespace Grimward {

std::function<bool(const Weapon&)> CraftRequirements::MatchDelegate() const {
    // The returned function holds its own copy, so it still works after this object is gone.
    const CraftRequirements req = *this;
    return [req](const Weapon& weapon) { return req.Meet(weapon); };
}

bool CraftRequirements::Meet(const Weapon& weapon) const {
    return weapon.damageType == damageType && weapon.stars.level() == stars &&
           (!exactType || weapon.shardsType == shardsType);
}

CraftRequirements WeaponWorkshop::GetCraftRequirements(const Weapon& weapon) const {
    struct Row {
        int count;
        bool sameModel;
        int stars;
    };
    // Star counts outside 2 to 9 keep this row: one one-star weapon of the same damage type, any
    // model. At 3 stars the rule becomes two three-star weapons, again of any model.
    Row row{1, false, 1};
    switch (weapon.stars.level()) {
    case 2:
        row = {2, true, 2};
        break;
    case 3:
        row = {2, false, 3};
        break;
    case 4:
        row = {1, true, 4};
        break;
    case 5:
        row = {2, false, 5};
        break;
    case 6:
        row = {1, true, 5};
        break;
    case 7:
        row = {1, false, 7};
        break;
    case 8:
        row = {1, false, 7};
        break;
    case 9:
        row = {2, true, 5};
        break;
    default:
        break;
    }
    CraftRequirements req;
    req.count = row.count;
    req.exactType = row.sameModel;
    req.shardsType = weapon.shardsType;
    req.damageType = weapon.damageType;
    req.stars = row.stars;
    return req;
}

bool WeaponWorkshop::Merge(const std::shared_ptr<Weapon>& main, const std::shared_ptr<Weapon>& fodder1,
                           const std::shared_ptr<Weapon>& fodder2) {
    // main is used unchecked and must not be null. The star is raised first, so listeners to the
    // event find the weapon already upgraded.
    main->debug_force_upgrade_stars();
    EventManager::TriggerEventWeaponMerged(main);
    if (fodder1) fodder1->Dismantle();
    if (fodder2) fodder2->Dismantle();
    if (GameState::Analytics) GameState::Analytics->TrackUpgradeWeaponRarity(*main);
    GameState::SaveProfile();
    return true;
}

} // namespace Grimward
