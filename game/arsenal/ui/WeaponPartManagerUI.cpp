#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/ui/WeaponPartButtonUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

void WeaponPartManagerUI::ShowPage(bool state) {
    if (state) {
        Init(weaponUpgradeScreen ? weaponUpgradeScreen->currentWeapon() : nullptr, nullptr);
        return;
    }
    gameObject()->SetActive(false);
}

void WeaponPartManagerUI::Init(std::shared_ptr<Weapon> weapon, std::shared_ptr<WeaponPartUpgradeable> part) {
    Clear();
    m_weapon = std::move(weapon);
    gameObject()->SetActive(true);
    if (statsInfoPanel) statsInfoPanel->gameObject()->SetActive(true);
    if (partButtonProto) partButtonProto->gameObject()->SetActive(false);
    if (m_weapon && m_weapon->unlocked() && partButtonProto && partButtonFactory) {
        Transform* parent = partButtonProto->transform()->parent();
        for (const auto& p : m_weapon->weaponParts) {
            WeaponPartButtonUI* button = partButtonFactory(parent);
            button->weaponPartsManager = this;
            button->Init(p, &m_weapon->weaponPartsTier);
            content.emplace_back(button);
            button->gameObject()->SetActive(true);
        }
    }
    m_selectedPart = std::move(part);
    UpdateVisuals();
}

void WeaponPartManagerUI::SelectPart(const std::shared_ptr<WeaponPartUpgradeable>& part) {
    if (!m_weapon || !m_weapon->unlocked()) return;
    for (const auto& button : content)
        if (button && button->part() == part) button->Select();
}

void WeaponPartManagerUI::UpdateVisuals() {
    if (!m_weapon) return;
    const int tierLevel = m_weapon->weaponPartsTier.level();
    if (tierCounter) tierCounter->text = "TIER " + std::to_string(tierLevel + 1) + " UPGRADES";
    for (const auto& button : content)
        if (button) button->UpdateVisuals();

    if (m_selectedPart) {
        const WeaponPartUpgradeable& part = *m_selectedPart;
        Shown(UpgradeInfoPanel, false);
        Shown(UpgradeTierPanel, false);
        Shown(UpgradePartPanel, true);
        if (statsInfoPanel) statsInfoPanel->PartSelected(m_selectedPart);
        if (popupTitle) popupTitle->text = ToUpper(part.name);
        if (partDescription) partDescription->text = part.fullName + " upgrade.";
        if (partImage) {
            partImage->sprite = nullptr;
            for (const auto& sprite : partSprites)
                if (sprite && sprite->name == part.spriteName) {
                    partImage->sprite = sprite;
                    break;
                }
        }
        const int n = part.level() - WeaponPartButtonUI::kPips * tierLevel;
        if (part.levelCounter.levelCapReached() || n >= WeaponPartButtonUI::kPips) {
            if (upgradeLevel) upgradeLevel->text = "<color=white>5</color>/5";
            if (upgradeButton) upgradeButton->Hide();
            Shown(partMaxLevel, true);
        } else {
            Shown(partMaxLevel, false);
            if (upgradeLevel) upgradeLevel->text = "<color=white>" + std::to_string(n) + "</color>/5";
            if (upgradeButton) upgradeButton->Show(kLabel, &part.upgradeCost(), [this] { Upgrade(); });
        }
        return;
    }

    Shown(UpgradePartPanel, false);
    if (m_weapon->tierUpgradeUnlocked()) {
        Shown(UpgradeInfoPanel, false);
        Shown(UpgradeTierPanel, true);
        const int stars = m_weapon->stars.level();
        if (starsRank) starsRank->sprite = SpriteManager::GetStarsRank(stars);
        if (starsRankPost) starsRankPost->sprite = SpriteManager::GetStarsRank(stars);
        if (tierRank) tierRank->sprite = SpriteManager::GetTierRank(tierLevel);
        if (tierRankPost) tierRankPost->sprite = SpriteManager::GetTierRank(tierLevel + 1);
        if (tier) tier->text = "TIER " + std::to_string(tierLevel);
        if (tierPost) tierPost->text = "TIER " + std::to_string(tierLevel + 1);
        if (upgradeTierPrice) upgradeTierPrice->Init(m_weapon->weaponPartsTier.upgradeCost());
    } else {
        Shown(UpgradeInfoPanel, true);
        Shown(UpgradeTierPanel, false);
        if (upgradeButton) upgradeButton->Hide();
    }
}

void WeaponPartManagerUI::Upgrade() {
    if (!m_weapon || !m_selectedPart) return;
    if (!m_weapon->UpgradePart(*m_selectedPart)) {
        if (UI::ShortMessage) UI::ShortMessage->Show("Not enough materials", ZVMessageType::Warning);
        return;
    }
    m_weapon->UpdateStats();
    UpdateVisuals();
    if (weaponUpgradeScreen) {
        weaponUpgradeScreen->UpdateVisuals();
        weaponUpgradeScreen->ShowUpgradeComplete();
    }
}

void WeaponPartManagerUI::UpgradeTier() {
    if (!m_weapon) return;
    if (!m_weapon->UpgradeTier()) {
        if (UI::ShortMessage) UI::ShortMessage->Show("Not enough resources", ZVMessageType::Warning);
        return;
    }
    UpdateVisuals();
    if (weaponUpgradeScreen) {
        weaponUpgradeScreen->UpdateVisuals();
        weaponUpgradeScreen->ShowUpgradeComplete();
    }
}

void WeaponPartManagerUI::ModSlotPressed() {
    if (UI::ShortMessage) UI::ShortMessage->Show("Weapon Part Mod Slot locked", ZVMessageType::Warning);
}

void WeaponPartManagerUI::OnPartSelected(std::shared_ptr<WeaponPartUpgradeable> part) {
    m_selectedPart = std::move(part);
    UpdateVisuals();
}

void WeaponPartManagerUI::OnAllPartDeselected() {
    m_selectedPart = nullptr;
    if (statsInfoPanel) statsInfoPanel->PartSelected(nullptr);
    UpdateVisuals();
}

void WeaponPartManagerUI::OnDisable() {
    m_selectedPart = nullptr;
    if (statsInfoPanel) {
        statsInfoPanel->PartSelected(nullptr);
        statsInfoPanel->gameObject()->SetActive(false);
    }
    if (upgradeButton) upgradeButton->gameObject()->SetActive(false);
    Clear();
}

void WeaponPartManagerUI::Clear() {
    for (const auto& button : content)
        if (button) Object::Destroy(button->gameObject());
    content.clear();
}

} // namespace Grimward
