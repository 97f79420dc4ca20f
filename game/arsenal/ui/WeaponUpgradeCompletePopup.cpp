#include "game/arsenal/ui/WeaponUpgradeCompletePopup.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Grimward {

std::string WeaponUpgradeCompletePopup::ProgressText(float percent) {
    if (!std::isfinite(percent)) percent = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%05.2f%%", double(percent));
    return text;
}

void WeaponUpgradeCompletePopup::Init(std::shared_ptr<Weapon> weapon) {
    gameObject()->SetActive(true);
    if (weaponCard) weaponCard->Init(std::move(weapon), nullptr);
    if (collectionValue) collectionValue->text = ProgressText(WeaponManager::GetUpgradesProgress());
    // Upgrades grant nothing yet: an empty reward shows no view.
    const Item& reward = WeaponManager::lastUpgradeReward;
    if (rewardUI) {
        const bool any = reward.itemType != ItemType::none && reward.amount > 0;
        rewardUI->gameObject()->SetActive(any);
        if (any) rewardUI->Init(reward, nullptr);
    }
}

void WeaponUpgradeCompletePopup::Close() {
    gameObject()->SetActive(false);
    const Item& reward = WeaponManager::lastUpgradeReward;
    if (reward.itemType != ItemType::none && reward.amount > 0 && UI::ItemsPopup)
        UI::ItemsPopup->Show(reward);
}

} // namespace Grimward
