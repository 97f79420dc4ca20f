#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/combat/camera/CameraExt.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponLevelManagerUI::OnEnable() {
    if (weaponUpgradeScreen && weaponUpgradeScreen->currentWeapon())
        Init(weaponUpgradeScreen->currentWeapon());
}

void WeaponLevelManagerUI::OnDisable() {
    if (statsInfoPanel) {
        statsInfoPanel->ShowNextLevelDelta(false);
        statsInfoPanel->gameObject()->SetActive(false);
    }
    if (upgradeButton) upgradeButton->Hide();
    if (levelSpecialUpgradePopup) levelSpecialUpgradePopup->SetActive(false);
}

void WeaponLevelManagerUI::Init(std::shared_ptr<Weapon> weapon) {
    m_weapon = std::move(weapon);
    if (statsInfoPanel) statsInfoPanel->gameObject()->SetActive(true);
    UpdateVisuals();
}

void WeaponLevelManagerUI::UpdateVisuals() {
    if (!m_weapon) return;
    const bool atCap = m_weapon->levelCapReached();
    if (statsInfoPanel) statsInfoPanel->ShowNextLevelDelta(!atCap);
    if (maxLevelText) maxLevelText->gameObject()->SetActive(atCap);
    if (!upgradeButton) return;
    const Price& price = m_weapon->level.upgradeCost();
    upgradeButton->Show(kLabel, atCap ? nullptr : &price, [this] { UpgradeLevel(); });
}

void WeaponLevelManagerUI::UpgradeLevel() {
    if (!m_weapon) return;
    if (m_weapon->levelCapReached()) {
        if (UI::ShortMessage)
            UI::ShortMessage->Show(m_weapon->starsCapReached() ? "Max level reached"
                                                               : "Rank up weapon to increase level cap",
                                   ZVMessageType::Normal);
        return;
    }
    const Price& price = m_weapon->level.upgradeCost();
    if (price.Contains(ItemType::metal)) {
        if (levelSpecialUpgradePopup) levelSpecialUpgradePopup->SetActive(true);
        if (levelSpecialUpgradePrice) levelSpecialUpgradePrice->Init(price);
        return;
    }
    ActualUpgrade();
}

void WeaponLevelManagerUI::ActualUpgrade() {
    if (!m_weapon || !m_weapon->Upgrade()) return;
    if (UI::ShortMessage) UI::ShortMessage->Show("Weapon Upgraded", ZVMessageType::Normal);
    CameraExt::Shake(Camera::main(), kShakeMagnitude, kShakeFrequency, kShakeSeconds);
    CameraExt::Flash(Camera::main(), kFlashIntensity, kFlashSeconds);
    UpdateVisuals();
    if (weaponUpgradeScreen) weaponUpgradeScreen->UpdateVisuals();
}

void WeaponLevelManagerUI::CloseSpecialUpgrade() {
    if (levelSpecialUpgradePopup) levelSpecialUpgradePopup->SetActive(false);
}

} // namespace Grimward
