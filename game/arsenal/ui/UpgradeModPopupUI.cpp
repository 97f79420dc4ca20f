#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/ModFactory.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/app/GameState.h"
#include "game/ui/ItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

void UpgradeModPopupUI::Init(std::shared_ptr<Mod> mod, std::function<void()> onClose) {
    m_mod = std::move(mod);
    m_onClose = std::move(onClose);
    gameObject()->SetActive(true);
    Fill();
}

void UpgradeModPopupUI::Fill() {
    if (!m_mod) return;
    const Mod& mod = *m_mod;
    if (modUI) modUI->Init(m_mod);
    if (primaryStat) primaryStat->text = ModInfoPanelUI::PrimaryLine(mod);
    if (setBonus && mod.set)
        setBonus->text = "SET (" + std::to_string(mod.set->modsQty) + ") BONUS:\n<color=cyan>+" +
                         ArsenalText::Whole(mod.set->value) + "% " + ModUI::StatLabel(mod.set->type) +
                         "</color>";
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
    const bool upgradable = mod.level < ModFactory::modLevelCap;
    if (UpgradeButton) UpgradeButton->SetInteractable(upgradable);
    if (upgradeCost) {
        upgradeCost->gameObject()->SetActive(upgradable);
        if (upgradable && GameState::Mods) upgradeCost->Init(GameState::Mods->GetUpgradeCost(mod));
    }
}

void UpgradeModPopupUI::Upgrade() {
    if (m_mod && GameState::Mods && GameState::Mods->Upgrade(*m_mod)) Fill();
}

void UpgradeModPopupUI::Close() {
    if (auto close = m_onClose) close();
    gameObject()->SetActive(false);
}

} // namespace Grimward
