/*
 * Mirrors the profile's mod inventory as a list of toggles and tracks the selected mod. Init fills
 * the list and subscribes to the inventory's add and remove events, which keep it current until
 * Dispose unsubscribes and destroys the entries. A selection feeds the information and stats
 * panels, while fitting is handed to modManager. The shape filter merely hides entries, so content
 * still holds them all.
 */
#include "game/arsenal/ui/ModInventoryUI.h"
#include "game/arsenal/ModInventory.h"
#include "game/arsenal/ui/InventoryModUI.h"
#include "game/arsenal/ui/ModEquipmentUI.h"
#include "game/arsenal/ui/ModInfoPanelUI.h"
#include "game/arsenal/ui/ModUI.h"
#include "game/arsenal/ui/UpgradeModPopupUI.h"
#include "game/arsenal/ui/WeaponStatsPanelUI.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Grimward {

namespace {
ModInventory* Inventory() {
    return GameState::profile ? GameState::profile->modInventory.get() : nullptr;
}
} // namespace

void ModInventoryUI::AddEntry(const std::shared_ptr<Mod>& mod) {
    if (!ModUIproto || !entryFactory) return;
    // The hidden prototype serves only to locate the list: its parent becomes the parent of the
    // new entry.
    InventoryModUI* entry = entryFactory(ModUIproto->transform()->parent());
    entry->modInventory = this;
    if (SlotsGroup)
        if (Toggle* t = entry->toggle()) t->SetGroup(SlotsGroup.get());
    entry->Init(mod);
    entry->gameObject()->SetActive(true);
    content.emplace_back(entry);
}

void ModInventoryUI::Init() {
    if (ModInventory* inventory = Inventory()) {
        for (const auto& mod : *inventory) AddEntry(mod);
        // Stops a repeated Init from adding the handlers twice, and tells Dispose whether there
        // are any to remove.
        if (!m_subscribed) {
            inventory->OnModAdded.Add(this, &ModInventoryUI::OnModAdded);
            inventory->OnModRemoved.Add(this, &ModInventoryUI::OnModRemoved);
            m_subscribed = true;
        }
    }
    if (ModUIproto) ModUIproto->gameObject()->SetActive(false);
}

void ModInventoryUI::Dispose() {
    if (ModInventory* inventory = Inventory(); inventory && m_subscribed) {
        inventory->OnModAdded.Remove(this, &ModInventoryUI::OnModAdded);
        inventory->OnModRemoved.Remove(this, &ModInventoryUI::OnModRemoved);
    }
    m_subscribed = false;
    m_inventoryMod = nullptr;
    for (const auto& entry : content)
        if (entry) Object::Destroy(entry->gameObject());
    content.clear();
}

void ModInventoryUI::OnWeaponSlotSelected(ModShape shape) {
    // The filter would hide a selected mod of another shape while FIT still acted on it, so that
    // selection is dropped first. A mod of the slot's own shape stays selected.
    if (m_inventoryMod && m_inventoryMod->shape != shape) SelectNone();
    SetShapeFilter(shape);
}

void ModInventoryUI::SetShapeFilter(ModShape shape) {
    for (const auto& entry : content)
        if (entry) entry->gameObject()->SetActive(entry->mod() && entry->mod()->shape == shape);
}

void ModInventoryUI::ResetShapeFilter() {
    for (const auto& entry : content)
        if (entry) entry->gameObject()->SetActive(true);
}

// Touches the toggles alone; clearing m_inventoryMod and the panels is the work of
// OnModDeselected.
void ModInventoryUI::SelectNone() {
    for (const auto& entry : content)
        if (entry)
            if (Toggle* t = entry->toggle(); t && t->isOn()) t->SetIsOn(false);
}

bool ModInventoryUI::AnyOn() const {
    return std::any_of(content.begin(), content.end(),
                       [](const Ref<InventoryModUI>& e) { return e && e->toggle() && e->toggle()->isOn(); });
}

void ModInventoryUI::OnModSelected(InventoryModUI* entry) {
    m_inventoryMod = entry ? entry->mod() : nullptr;
    if (InventoryModPanel) InventoryModPanel->ShowModInfo(m_inventoryMod);
    if (statsInfo && m_inventoryMod) statsInfo->InventoryModSelected(m_inventoryMod);
}

void ModInventoryUI::OnModDeselected() {
    // If another entry is on, the selection has only moved, and clearing here would wipe the newly
    // chosen mod.
    if (AnyOn()) return;
    m_inventoryMod = nullptr;
    if (InventoryModPanel) InventoryModPanel->ShowNoSelection();
    if (statsInfo) statsInfo->InventoryModDeselected();
}

void ModInventoryUI::OnEquipPressed() {
    if (modManager && m_inventoryMod) modManager->OnEquipPressed(m_inventoryMod);
}

void ModInventoryUI::OnUpgradeInventoryModPressed() {
    if (upgradeModPopup && m_inventoryMod)
        upgradeModPopup->Init(m_inventoryMod, [this] { OnUpgradeCompleted(); });
}

void ModInventoryUI::OnUpgradeCompleted() {
    if (InventoryModPanel) InventoryModPanel->ShowModInfo(m_inventoryMod);
    for (const auto& entry : content)
        if (entry && entry->mod() == m_inventoryMod) entry->Init(m_inventoryMod);
    if (statsInfo) statsInfo->UpdateWithModStatsDelta();
}

void ModInventoryUI::OnModAdded(std::shared_ptr<Mod> mod) {
    AddEntry(mod);
}

void ModInventoryUI::OnModRemoved(std::shared_ptr<Mod> mod) {
    // Switches the toggles off while the entry still exists; its object is destroyed and its
    // reference erased afterwards. A mod without an entry changes nothing further.
    SelectNone();
    auto at = std::find_if(content.begin(), content.end(),
                           [&](const Ref<InventoryModUI>& e) { return e && e->mod() == mod; });
    if (at == content.end()) return;
    if (*at) Object::Destroy((*at)->gameObject());
    content.erase(at);
}

} // namespace Grimward
