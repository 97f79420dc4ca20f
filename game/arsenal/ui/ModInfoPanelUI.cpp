#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ModUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

std::string ModInfoPanelUI::PrimaryLine(const Mod& mod) {
    return ModUI::StatLabel(mod.primaryStat.type) + " +" + ModUI::Percent(mod.primaryStat.value) + "%";
}

std::string ModInfoPanelUI::SecondaryLabels(const Mod& mod) {
    std::string text;
    for (const ModStat& s : mod.secondaryStats) text += ModUI::StatLabel(s.type) + "\n";
    return text;
}

std::string ModInfoPanelUI::SecondaryValues(const Mod& mod) {
    std::string text;
    for (const ModStat& s : mod.secondaryStats) {
        text += '+';
        text += ModUI::Percent(s.value);
        text += "%\n";
    }
    return text;
}

void ModInfoPanelUI::ShowModInfo(const std::shared_ptr<Mod>& mod) {
    if (!mod) {
        Shown(modInfo, false);
        Shown(NoModText, true);
        Shown(NoSelectionText, false);
        return;
    }
    Shown(modInfo, true);
    Shown(NoModText, false);
    Shown(NoSelectionText, false);
    if (primaryStat) primaryStat->text = PrimaryLine(*mod);
    if (setBonus && mod->set)
        setBonus->text = "SET (" + std::to_string(mod->set->modsQty) + ") BONUS: <color=cyan>+" +
                         ArsenalText::Whole(mod->set->value) + "% " + ModUI::StatLabel(mod->set->type) +
                         "</color>";
    if (mod->secondaryStats.empty()) {
        if (secondaryStat) secondaryStat->text = kNoSecondaries;
        if (secondaryValues) secondaryValues->gameObject()->SetActive(false);
    } else {
        if (secondaryStat) secondaryStat->text = SecondaryLabels(*mod);
        if (secondaryValues) {
            secondaryValues->text = SecondaryValues(*mod);
            secondaryValues->gameObject()->SetActive(true);
        }
    }
    if (ButtonA) ButtonA->SetInteractable(true);
}

void ModInfoPanelUI::ShowNoSelection() {
    Shown(modInfo, false);
    Shown(NoModText, false);
    Shown(NoSelectionText, true);
}

} // namespace Grimward
