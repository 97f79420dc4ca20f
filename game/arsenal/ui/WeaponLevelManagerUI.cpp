/*
 * Runs the level tab of the weapon page, from showing the next step's price to buying it. Enabling
 * the tab takes the page's current weapon and draws it; the upgrade button leads to UpgradeLevel,
 * which refuses at the cap, opens a confirmation popup for a price with metal, or goes straight to
 * ActualUpgrade. A successful upgrade redraws both the tab and the page. The stats panel and the
 * popup live outside the tab's own object, so disabling the tab has to hide them by hand.
 */
#include "game/arsenal/ui/WeaponLevelManagerUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/combat/camera/CameraExt.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

// The weapon is read from the page at each enabling, so a weapon changed while the tab was hidden
// is picked up here. With no current weapon the tab keeps the one it had.
void WeaponLevelManagerUI::OnEnable() {
    if (weaponUpgradeScreen && weaponUpgradeScreen->currentWeapon())
        Init(weaponUpgradeScreen->currentWeapon());
}

void WeaponLevelManagerUI::OnDisable() {
    if (statsInfoPanel) {
        // The panel is handed in from outside, so the level preview is switched off before it is
        // hidden and does not linger for its next use.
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
    // At the cap the button gets no price but keeps its handler, so a tap can still explain why no
    // upgrade is possible.
    upgradeButton->Show(kLabel, atCap ? nullptr : &price, [this] { UpgradeLevel(); });
}

// Decides what a tap leads to and spends nothing itself. The cap is tested again here because the
// button stays wired at the cap.
void WeaponLevelManagerUI::UpgradeLevel() {
    if (!m_weapon) return;
    if (m_weapon->levelCapReached()) {
        // Two caps are told apart: with the stars at their own cap nothing more can be gained,
        // otherwise a higher rank raises the level cap.
        if (UI::ShortMessage)
            UI::ShortMessage->Show(m_weapon->starsCapReached() ? "Max level reached"
                                                               : "Rank up weapon to increase level cap",
                                   ZVMessageType::Normal);
        return;
    }
    const Price& price = m_weapon->level.upgradeCost();
    // Metal anywhere in the price stops the direct path. The popup shows the full price, and only
    // its confirm button goes on to ActualUpgrade.
    if (price.Contains(ItemType::metal)) {
        if (levelSpecialUpgradePopup) levelSpecialUpgradePopup->SetActive(true);
        if (levelSpecialUpgradePrice) levelSpecialUpgradePrice->Init(price);
        return;
    }
    ActualUpgrade();
}

// Shared end of the direct and the confirmed path. When Upgrade returns false, the message, the
// camera effects and the redraws are all skipped.
void WeaponLevelManagerUI::ActualUpgrade() {
    if (!m_weapon || !m_weapon->Upgrade()) return;
    if (UI::ShortMessage) UI::ShortMessage->Show("Weapon Upgraded", ZVMessageType::Normal);
    CameraExt::Shake(Camera::main(), kShakeMagnitude, kShakeFrequency, kShakeSeconds);
    CameraExt::Flash(Camera::main(), kFlashIntensity, kFlashSeconds);
    // The level has changed, so the price, the cap label and the preview are stale until redrawn;
    // the page draws the same weapon and follows.
    UpdateVisuals();
    if (weaponUpgradeScreen) weaponUpgradeScreen->UpdateVisuals();
}

void WeaponLevelManagerUI::CloseSpecialUpgrade() {
    if (levelSpecialUpgradePopup) levelSpecialUpgradePopup->SetActive(false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

WeaponLevelManagerUI* BuildWeaponLevelManagerUI(Transform* parent, WeaponUpgradeScreen* page, WeaponStatsPanelUI* stats,
                                    Transform* popups) {
    RectTransform* rt = Rect("LevelTab", parent, Fill());
    auto* tab = rt->gameObject()->AddComponent<WeaponLevelManagerUI>();
    tab->weaponUpgradeScreen = page;
    tab->statsInfoPanel = stats;
    Caption(rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-48, 40}}, "WEAPON LEVEL", 26);
    Paragraph("Help", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-48, 110}},
              "Each level raises the weapon's damage. The level cap rises with the weapon's rank.", 24);
    ButtonParts helpLevel =
        MakeButton("HelpLevel", rt, At({1, 1}, {-50, -30}, {56, 48}), "?", Palette::Button, 26);
    helpLevel.button->onClick.Add(page, &WeaponUpgradeScreen::HelpLevel);
    tab->maxLevelText =
        Label("MaxLevel", rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 230}, {-48, 50}}, "MAXIMUM LEVEL FOR THIS RANK",
              26, Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    tab->upgradeButton = BuildWeaponUpgradeButton(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-48, 140}});
    tab->upgradeButton->gameObject()->SetActive(false);

    GameObject* root = nullptr;
    // Built under the popups parent and not under the tab, so hiding the tab alone would leave it
    // on screen.
    Image* panel = Modal("LevelSpecialUpgrade", popups, {760, 480}, root);
    Label("Title", panel->transform(), At({0.5f, 1}, {0, -50}, {700, 50}), "SPECIAL UPGRADE", 36,
          Palette::Accent, TextAnchor::MiddleCenter, FontStyle::Bold);
    Paragraph("Text", panel->transform(), At({0.5f, 1}, {0, -125}, {680, 80}),
              "This level step needs metal. Spend it on the upgrade?", 26, TextAnchor::MiddleCenter);
    tab->levelSpecialUpgradePrice =
        BuildItemsList(panel->transform(), At({0.5f, 0.5f}, {0, -20}, {600, 130}));
    ButtonParts confirm = MakeButton("Confirm", panel->transform(), At({0.5f, 0}, {150, 70}, {260, 76}),
                                     "CONFIRM", Palette::CallToAction);
    confirm.label->color = Palette::Ink;
    // Confirm needs both handlers: ActualUpgrade does not close the popup, so without the first
    // one it would stay open, even after a refused upgrade.
    confirm.button->onClick.Add(tab, &WeaponLevelManagerUI::CloseSpecialUpgrade);
    confirm.button->onClick.Add(tab, &WeaponLevelManagerUI::ActualUpgrade);
    ButtonParts cancel =
        MakeButton("Cancel", panel->transform(), At({0.5f, 0}, {-150, 70}, {260, 76}), "CANCEL");
    cancel.button->onClick.Add(tab, &WeaponLevelManagerUI::CloseSpecialUpgrade);
    tab->levelSpecialUpgradePopup = root;
    root->SetActive(false);
    rt->gameObject()->SetActive(false);
    return tab;
}

} // namespace Grimward
