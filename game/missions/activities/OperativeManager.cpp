/*
 * Fills the squad with two operatives, both taking a pistol as secondary; InitDefault() unlocks
 * the first, so the order of `all` matters.
 */
#include "game/missions/activities/OperativeManager.h"

namespace Grimward {

OperativeManager::OperativeManager() {
    all.push_back(std::make_shared<Operative>("Dadodur Dedore", "Assault", "desc", WeaponTag::Assault_Rifle,
                                              WeaponTag::Pistol));
    all.push_back(
        std::make_shared<Operative>("Name", "Sniper", "desc", WeaponTag::Sniper_Rifle, WeaponTag::Pistol));
}

void OperativeManager::InitDefault() {
    all.front()->Unlock();
}

} // namespace Grimward
