/*
 * Binds a mod to a toggle entry in the inventory list and reports selection changes to the owning
 * list, which has to be set in modInventory before toggling has an effect. The builder puts the
 * toggle, its highlight and the mod view together.
 */
#include "game/arsenal/ui/InventoryModUI.h"
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

Toggle* InventoryModUI::toggle() const {
    // Looked up on first use and kept, so callers need not wait for Awake.
    if (!m_toggle) m_toggle = GetComponent<Toggle>();
    return m_toggle.get();
}

void InventoryModUI::Awake() {
    if (Toggle* t = toggle()) t->onValueChanged.Add(this, &InventoryModUI::OnToggle);
}

void InventoryModUI::OnToggle(bool state) {
    if (!modInventory) return;
    if (state)
        modInventory->OnModSelected(this);
    else
        modInventory->OnModDeselected();
}

void InventoryModUI::Init(std::shared_ptr<Mod> mod) {
    m_mod = std::move(mod);
    // Passes m_mod because the parameter is empty after the move.
    if (ModUI) ModUI->Init(m_mod);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

InventoryModUI* BuildInventoryModUI(Transform* parent) {
    BuildScope scope;
    Image* plate = Panel("InventoryMod", parent, At({0.5f, 0.5f}, {0, 0}, {110, 110}), Palette::PanelLight);
    auto* toggle = plate->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = Body(plate);
    Image* on = Panel("On", plate->transform(), Fill(-4), Palette::Accent, false);
    on->raycastTarget = false;
    on->transform()->SetAsFirstSibling();
    toggle->graphic = on;
    // Awake subscribes to the toggle, so the toggle must already be on the object.
    auto* entry = plate->gameObject()->AddComponent<InventoryModUI>();
    entry->ModUI = BuildModUI(plate->transform(), Fill(6));
    return entry;
}

} // namespace Grimward
