/*
 * Draws one weapon part as a toggle row with pips for its progress, and reports its selection to
 * the parts manager. Init binds a part and a tier counter, and UpdateVisuals turns the part's
 * level into lit pips plus one highlighted pip when an upgrade is available. The toggle's changes
 * arrive in OnTap. The builder wires everything but the manager and the part, which the caller
 * supplies; until then a tap only switches the selection frame.
 */
#include "game/arsenal/ui/WeaponPartButtonUI.h"
#include "game/arsenal/WeaponPartUpgradeable.h"
#include "game/arsenal/ui/WeaponPartManagerUI.h"
#include "game/foundation/UpgradeCounter.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Grimward {

int WeaponPartButtonUI::CompletePips(int partLevel, int tier) {
    // With tier 1, level 7 lights 2 pips, level 12 is held at 5 and level 3 at 0.
    return std::clamp(partLevel - kPips * tier, 0, kPips);
}

ToggleGroup* WeaponPartButtonUI::m_toggleGroup() const {
    return toggle ? toggle->group() : nullptr;
}

// The counter is not owned and is read again at each redraw, so it must outlive its use here; null
// counts as tier 0. A null part leaves the old name and pips in place.
void WeaponPartButtonUI::Init(std::shared_ptr<WeaponPartUpgradeable> part,
                              const UpgradeCounter* tierCounter) {
    m_part = std::move(part);
    m_tierCounter = tierCounter;
    if (partName && m_part) partName->text = ToUpper(m_part->name);
    UpdateVisuals();
}

void WeaponPartButtonUI::UpdateVisuals() {
    if (!m_part) return;
    const int tier = m_tierCounter ? m_tierCounter->level() : 0;
    const int n = CompletePips(m_part->level(), tier);
    for (int i = 0; i < kPips; ++i) {
        Image* pip = upgradeLevelImgs[size_t(i)].get();
        if (!pip) continue;
        if (i < n) pip->sprite = nullptr;
        pip->color = i < n ? completeColor : noUpgradeColor;
    }
    // Testing n first keeps the index below in range: with all 5 pips lit there is no next one to
    // highlight.
    const bool next = n < kPips && m_part->upgradeAvailable();
    if (next) {
        if (Image* pip = upgradeLevelImgs[size_t(n)].get()) {
            pip->sprite = nullptr;
            pip->color = availableColor;
            if (upgradeAvailableGlow) {
                // One glow serves all pips by moving under the next one. Its local layout is kept,
                // so it takes the size of the pip it now belongs to.
                upgradeAvailableGlow->transform()->SetParent(pip->transform(), false);
                upgradeAvailableGlow->transform()->SetAsFirstSibling();
            }
        }
    }
    if (upgradeAvailableGlow) upgradeAvailableGlow->SetActive(next);
}

void WeaponPartButtonUI::OnTap(bool state) {
    if (selection) selection->SetActive(state);
    WeaponPartManagerUI* manager = weaponPartsManager.get();
    if (!manager) return;
    if (state) manager->OnPartSelected(m_part);
    ToggleGroup* group = m_toggleGroup();
    // When the selection moves to another row, this row also gets a false state. The manager is
    // cleared only if no toggle is on and this part is still the selected one; otherwise the new
    // choice would be lost.
    if (!state && (!group || !group->AnyTogglesOn()) && manager->selectedPart() == m_part)
        manager->OnAllPartDeselected();
}

void WeaponPartButtonUI::Select() {
    if (toggle) toggle->SetIsOn(true);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

WeaponPartButtonUI* BuildWeaponPartButtonUI(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("PartButton", parent, At({0.5f, 1}, {0, 0}, {540, 56}), Palette::PanelLight);
    auto* button = plate->gameObject()->AddComponent<WeaponPartButtonUI>();
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    Image* selection = Panel("Selection", plate->transform(), Fill(-4), Palette::Accent, false);
    selection->raycastTarget = false;
    selection->transform()->SetAsFirstSibling();
    selection->gameObject()->SetActive(false);
    button->selection = selection->gameObject();
    button->toggle = toggle;
    button->partName = Label("Name", plate->transform(), {{0, 0}, {0.5f, 1}, {0, 0.5f}, {20, 0}, {0, 0}}, "",
                             24, Palette::Text, TextAnchor::MiddleLeft, FontStyle::Bold);
    for (int i = 0; i < WeaponPartButtonUI::kPips; ++i) {
        // Centres run from -230 to -54 off the right edge; a step of 44 with a width of 36 leaves
        // gaps of 8.
        Image* pip = Panel("Pip" + std::to_string(i), plate->transform(),
                           At({1, 0.5f}, {-230 + 44 * float(i), 0}, {36, 16}), Palette::BarBack, false);
        pip->raycastTarget = false;
        button->upgradeLevelImgs[size_t(i)] = pip;
    }
    Image* glow = Panel("Glow", plate->transform(), Fill(-5), Color(0.3f, 1, 0.4f, 0.55f), false);
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    button->upgradeAvailableGlow = glow->gameObject();
    button->noUpgradeColor = Palette::BarBack;
    button->completeColor = Palette::Accent;
    button->availableColor = Color(0.35f, 1, 0.45f, 1);
    toggle->onValueChanged.Add(button, &WeaponPartButtonUI::OnTap);
    return button;
}

} // namespace Grimward
