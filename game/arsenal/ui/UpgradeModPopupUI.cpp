/*
 * Shows one mod in a modal popup and lets the player pay to raise its level. Init stores the mod
 * and a close callback, activates the popup and fills the texts; a successful upgrade runs the
 * same fill again, so the stats, cost and button follow the new level. The builder creates the
 * widgets once, connects the two buttons and leaves the popup hidden until Init.
 */
#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/app/GameState.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void UpgradeModPopupUI::Init(std::shared_ptr<Mod> mod, std::function<void()> onClose) {
    m_mod = std::move(mod);
    m_onClose = std::move(onClose);
    gameObject()->SetActive(true);
    Fill();
}

// Repaints from the mod's current state. Widgets are checked one by one, so a layout may omit some
// of them; with no mod the popup keeps its present contents.
void UpgradeModPopupUI::Fill() {
    if (!m_mod) return;
    const Mod& mod = *m_mod;
    if (modUI) modUI->Init(m_mod);
    if (primaryStat) primaryStat->text = ModInfoPanelUI::PrimaryLine(mod);
    if (setBonus && mod.set)
        setBonus->text = "SET (" + std::to_string(mod.set->modsQty) + ") BONUS:\n<color=cyan>+" +
                         ArsenalText::Whole(mod.set->value) + "% " + ModUI::StatLabel(mod.set->type) +
                         "</color>";
    // Without secondary stats the label column carries a hint instead, and the value column is
    // hidden so that no old numbers stand beside it.
    if (mod.secondaryStats.empty()) {
        if (secondaryStat) secondaryStat->text = kNoSecondaries;
        if (secondaryValues) secondaryValues->gameObject()->SetActive(false);
    } else {
        if (secondaryStat) secondaryStat->text = ModInfoPanelUI::SecondaryLabels(mod);
        if (secondaryValues) {
            secondaryValues->text = ModInfoPanelUI::SecondaryValues(mod);
            secondaryValues->gameObject()->SetActive(true);
        }
    }
    // At the cap the button goes dead and the cost disappears; one level below it both are still
    // live.
    const bool upgradable = mod.level < ModFactory::modLevelCap;
    if (UpgradeButton) UpgradeButton->SetInteractable(upgradable);
    if (upgradeCost) {
        upgradeCost->gameObject()->SetActive(upgradable);
        if (upgradable && GameState::Mods) upgradeCost->Init(GameState::Mods->GetUpgradeCost(mod));
    }
}

// The popup is refilled only when the upgrade reports success, so a refused one leaves the display
// as it was.
void UpgradeModPopupUI::Upgrade() {
    if (m_mod && GameState::Mods && GameState::Mods->Upgrade(*m_mod)) Fill();
}

void UpgradeModPopupUI::Close() {
    // Runs a copy, so the callback may replace m_onClose without destroying the function being
    // executed. The popup is still active during the call and is hidden afterwards, even if the
    // callback activated it again.
    if (auto close = m_onClose) close();
    gameObject()->SetActive(false);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

UpgradeModPopupUI* BuildUpgradeModPopupUI(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("UpgradeModPopup", parent, {760, 620}, root);
    auto* popup = root->AddComponent<UpgradeModPopupUI>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -44}, {700, 50}), "UPGRADE MOD", 36, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->modUI = BuildModUI(t, At({0, 1}, {110, -170}, {150, 150}));
    popup->primaryStat = Label("Primary", t, {{0, 1}, {1, 1}, {0, 1}, {210, -110}, {-240, 40}}, "", 26,
                               Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    popup->setBonus = Label("SetBonus", t, {{0, 1}, {1, 1}, {0, 1}, {210, -160}, {-240, 70}}, "", 22,
                            Palette::Text, TextAnchor::UpperLeft);
    popup->secondaryStat = Label("Secondary", t, {{0, 1}, {0.6f, 1}, {0, 1}, {40, -270}, {-40, 150}}, "", 22,
                                 kCaption, TextAnchor::UpperLeft);
    // Matches the label column in top offset, height and font size, so each value lines up with
    // its label. The columns meet at 60% of the panel width.
    popup->secondaryValues = Label("SecondaryValues", t, {{0.6f, 1}, {1, 1}, {0, 1}, {0, -270}, {-40, 150}},
                                   "", 22, Palette::Text, TextAnchor::UpperRight);
    ItemUI* cost = BuildItemView(t, "UpgradeCost");
    RT(cost)->SetAnchorMin({0.5f, 0});
    RT(cost)->SetAnchorMax({0.5f, 0});
    RT(cost)->SetAnchoredPosition({-180, 80});
    popup->upgradeCost = cost;
    ButtonParts up = MakeButton("Upgrade", t, At({0.5f, 0}, {120, 70}, {260, 76}), "UPGRADE", Palette::CallToAction);
    up.label->color = Palette::Ink;
    up.button->onClick.Add(popup, &UpgradeModPopupUI::Upgrade);
    popup->UpgradeButton = up.button;
    ButtonParts close = MakeButton("Close", t, At({1, 1}, {-50, -44}, {64, 56}), "X");
    close.button->onClick.Add(popup, &UpgradeModPopupUI::Close);
    root->SetActive(false);
    return popup;
}

} // namespace Grimward
