/*
 * Init activates the object and ignores the weapon it is given; Dispose deactivates the object.
 */
#include "game/arsenal/ui/WeaponUpgradeScene.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void WeaponUpgradeScene::Init(const std::shared_ptr<Weapon>&) {
    gameObject()->SetActive(true);
}

void WeaponUpgradeScene::Dispose() {
    gameObject()->SetActive(false);
}

} // namespace Grimward
