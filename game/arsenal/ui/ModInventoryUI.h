/*
 * Declares a behaviour that holds a list of mod entry views, references to the neighbouring panels
 * and the one mod kept as selected. Slot choices come in as a shape, entry choices as an entry
 * pointer, and added or removed mods as shared pointers.
 */
#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class ToggleGroup;
}

namespace Grimward {

// Forward declarations are enough while these types are used here only through Ref and pointers.
class InventoryModUI;
class ModEquipmentUI;
class ModInfoPanelUI;
class UpgradeModPopupUI;
class WeaponStatsPanelUI;

// The unfitted mods of the mod inventory, filtered by the selected slot's shape.
class ModInventoryUI : public Behaviour {
public:
    Ref<ModEquipmentUI> modManager;
    Ref<InventoryModUI> ModUIproto;
    // Empty by default, and calling an empty std::function throws, so test it before use.
    std::function<InventoryModUI*(Transform* parent)> entryFactory;
    Ref<ToggleGroup> SlotsGroup;
    Ref<ModInfoPanelUI> InventoryModPanel;
    Ref<WeaponStatsPanelUI> statsInfo;
    Ref<UpgradeModPopupUI> upgradeModPopup;
    std::vector<Ref<InventoryModUI>> content;

    void Init();
    void Dispose();
    void OnWeaponSlotSelected(ModShape shape);
    void SetShapeFilter(ModShape shape);
    void ResetShapeFilter();
    void SelectNone();
    void OnModSelected(InventoryModUI* entry);
    void OnModDeselected();
    void OnEquipPressed();
    void OnUpgradeInventoryModPressed();
    void OnModAdded(std::shared_ptr<Mod> mod);
    void OnModRemoved(std::shared_ptr<Mod> mod);
    void SetFilter() {}

    // Returns a reference to the member, so a later selection shows through it; copy the pointer
    // to hold on to one mod.
    const std::shared_ptr<Mod>& selectedMod() const { return m_inventoryMod; }

private:
    void AddEntry(const std::shared_ptr<Mod>& mod);
    void OnUpgradeCompleted();
    bool AnyOn() const;

    std::shared_ptr<Mod> m_inventoryMod;
    bool m_subscribed = false;
};

} // namespace Grimward
