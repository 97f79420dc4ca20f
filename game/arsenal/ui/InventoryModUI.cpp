#include "game/arsenal/ui/InventoryModUI.h"
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ui/ModUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

Toggle* InventoryModUI::toggle() const {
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
    if (ModUI) ModUI->Init(m_mod);
}

} // namespace Grimward
