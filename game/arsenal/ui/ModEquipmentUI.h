#pragma once
#include "game/Prelude.h"
#include "game/arsenal/Mod.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Button;
class RectTransform;
class Text;
class ToggleGroup;
class Transform;
} // namespace engine

namespace Grimward {

class ModInfoPanelUI;
class ModInventoryUI;
class ModSlotUI;
class UpgradeModPopupUI;
class Weapon;
class WeaponStatsPanelUI;

// The mods section of the weapon page: six shape slots, the inventory list, the two information
// panels and the set line. Selecting a slot opens mod management; Close leaves it.
class ModEquipmentUI : public Behaviour {
public:
    static constexpr int kSlots = 6;
    static constexpr float kSlotsClosed = 310, kSlotsOpen = 380, kPanelOpen = 205;
    static constexpr float kPanelEase = 0.34f, kSlotsEase = 0.14f, kOpenSeconds = 1;
    static constexpr const char* kUnsuccessful = "unsuccessful";

    Ref<GameObject> closeScreenButton, closeModManagementButton, LevelUpgrade;
    Ref<RectTransform> SlotsPanel;
    std::array<Ref<ModSlotUI>, kSlots> modSlots;
    Ref<Text> sets;
    Ref<ToggleGroup> SlotsGroup;
    Ref<ModInventoryUI> Inventory;
    Ref<Button> FilterButton, SellButton;
    Ref<ModInfoPanelUI> EquippedModPanel;
    Ref<WeaponStatsPanelUI> statsInfo;
    Ref<UpgradeModPopupUI> upgradeModPopup;
    Ref<GameObject> equipButton, equippedLabel;
    bool screenInitialized = false;

    void Init(std::shared_ptr<Weapon> weapon);
    void Dispose();
    void UpdateSlots();
    void OnSlotSelected(ModShape shape);
    void OnSlotDeselected();
    void OnEquipPressed(const std::shared_ptr<Mod>& mod);
    void OnRemovePressed();
    void OnUpgradeEquippedModPressed();
    void OnUpgradeCompleted();
    void Close();

    const std::shared_ptr<Mod>& equippedMod() const { return m_equippedMod; }

    // "SETS:<color=cyan> +10% DAMAGE;</color>" upper-cased; empty without a bonus.
    static std::string SetsLine(const ModList& mods);

private:
    void ShowModScreen();
    Routine OpenAnimation();
    std::shared_ptr<Mod> FittedMod(ModShape shape) const;
    bool AnySlotOn() const;
    void Collapse();

    std::shared_ptr<Weapon> m_weapon;
    std::shared_ptr<Mod> m_equippedMod;
    ModShape m_lastSelectedSlot = ModShape::Square;
    Coroutine m_animation;
};

class WeaponUpgradeScreen;

// The weapon page's mods tab: the slots and the fitted mod; the mod inventory over the model's
// stage (`centre`) and the mod upgrade popup under `popups`.
ModEquipmentUI* BuildModEquipmentUI(Transform* parent, Transform* centre, WeaponUpgradeScreen* page,
                                    WeaponStatsPanelUI* stats, Transform* popups);

} // namespace Grimward
