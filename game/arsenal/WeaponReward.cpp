#include "game/arsenal/WeaponReward.h"
#include "game/arsenal/WeaponManager.h"
#include "game/foundation/ResolvedReward.h"

namespace Grimward {

bool WeaponReward::ResolveReward(ResolvedReward& result) {
    // A model missing from the catalogue is logged by the registry and grants nothing.
    if (auto weapon = WeaponManager::AddWeapon(itemType, m_stars)) result.weapons.push_back(weapon);
    return true;
}

JSONNode WeaponReward::GetObjectJSON() const {
    JSONNode node = JSONNode::Object();
    node["rewardType"] = "Weapon";
    node["itemType"] = std::string(EnumName(itemType));
    node["stars"] = m_stars;
    return node;
}

} // namespace Grimward
