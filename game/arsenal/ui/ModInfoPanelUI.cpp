/*
 * Shows a mod's figures as text in a panel with three states: figures, no mod fitted, or nothing
 * selected. ShowModInfo picks between the first two by whether it receives a mod, and
 * ShowNoSelection sets the third; each sets all three groups, so one replaces another cleanly. The
 * builder creates the texts and buttons but leaves the click handlers to its caller.
 */
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/Mod.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

namespace {
void Shown(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

std::string ModInfoPanelUI::PrimaryLine(const Mod& mod) {
    return ModUI::StatLabel(mod.primaryStat.type) + " +" + ModUI::Percent(mod.primaryStat.value) + "%";
}

// One line per secondary, in list order. SecondaryValues walks the same list, so each label faces
// its value in the next column; change the order or line breaks in both or in neither.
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
    // The texts can keep their old content here, since they and both buttons sit under modInfo and
    // vanish with it.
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
        // The hint takes the place of the labels, so the value column is hidden; otherwise the
        // figures of the mod shown before would stand beside it. The other branch has to switch it
        // on again.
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

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

ModInfoPanelUI* BuildModInfoPanelUI(const std::string& name, Transform* parent, const Place& p,
                                  const char* buttonA, const char* buttonB) {
    Image* panel = Panel(name, parent, p, Palette::PanelLight);
    auto* info = panel->gameObject()->AddComponent<ModInfoPanelUI>();
    RectTransform* body = Rect("ModInfo", panel->transform(), Fill());
    Transform* t = body;
    info->modInfo = body->gameObject();
    info->primaryStat = Label("Primary", t, {{0, 1}, {1, 1}, {0, 1}, {16, -10}, {-32, 34}}, "", 24,
                              Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    // Labels take the left 0.6 of the width and values the rest, with equal top offset and font
    // size so that their rows line up.
    info->secondaryStat = Label("Secondary", t, {{0, 1}, {0.6f, 1}, {0, 1}, {16, -48}, {-16, 100}}, "", 20,
                                kCaption, TextAnchor::UpperLeft);
    info->secondaryValues = Label("SecondaryValues", t, {{0.6f, 1}, {1, 1}, {0, 1}, {0, -48}, {-16, 100}}, "",
                                  20, Palette::Text, TextAnchor::UpperRight);
    info->setBonus = Label("SetBonus", t, {{0, 0}, {1, 0}, {0, 0}, {16, 64}, {-32, 30}}, "", 20,
                           Palette::Text, TextAnchor::MiddleLeft);
    ButtonParts a = MakeButton("ButtonA", t, At({0.3f, 0}, {0, 28}, {200, 48}), buttonA, Palette::Button, 20);
    ButtonParts b = MakeButton("ButtonB", t, At({0.75f, 0}, {0, 28}, {200, 48}), buttonB, Palette::CallToAction, 20);
    b.label->color = Palette::Ink;
    info->ButtonA = a.button;
    info->ButtonB = b.button;
    // Both messages hang from the panel and not from the body, because they must stay visible when
    // the body is hidden.
    info->NoSelectionText = Label("NoSelection", panel->transform(), Fill(16), "SELECT A MOD", 24, kCaption,
                                  TextAnchor::MiddleCenter, FontStyle::Bold)
                                ->gameObject();
    info->NoModText = Label("NoMod", panel->transform(), Fill(16), "NO MOD FITTED", 24, kCaption,
                            TextAnchor::MiddleCenter, FontStyle::Bold)
                          ->gameObject();
    // Settles on one of the three groups, which would otherwise overlap until the first call from
    // outside.
    info->ShowNoSelection();
    return info;
}

} // namespace Grimward
