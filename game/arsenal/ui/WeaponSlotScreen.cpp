#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/arsenal/Gear.h"
#include "game/arsenal/GearManager.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponGears.h"
#include "game/foundation/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/ui/FindItemScreen.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
int Held(ItemType type) {
    const ItemManager* inventory = GameState::profile ? GameState::profile->inventory.get() : nullptr;
    return inventory ? inventory->AmountOf(type) : 0;
}
void Shown(Component* c, bool state) {
    if (c) c->gameObject()->SetActive(state);
}
} // namespace

std::string WeaponSlotScreen::AmountText(int held, int required) {
    if (held < required) return "<color=red>" + std::to_string(held) + "</color>/" + std::to_string(required);
    return std::to_string(held) + "/" + std::to_string(required);
}

void WeaponSlotScreen::Start() {
    if (findItemButton) findItemButton->onClick.Add(this, &WeaponSlotScreen::Find);
    if (equipGearButton) equipGearButton->onClick.Add(this, &WeaponSlotScreen::Equip);
    if (craftButton) craftButton->onClick.Add(this, &WeaponSlotScreen::Craft);
    if (CraftComponent) CraftComponent->gameObject()->SetActive(false);
}

void WeaponSlotScreen::Show(std::shared_ptr<Weapon> weaponToShow, int slot,
                            std::shared_ptr<GearSlot> slotToShow, std::shared_ptr<Gear> gearToShow,
                            int required, int depthToShow) {
    m_settings = std::make_shared<ScreenSettings>();
    m_settings->weapon = std::move(weaponToShow);
    m_settings->slotId = slot;
    m_settings->gearSlot = std::move(slotToShow);
    m_settings->gear = std::move(gearToShow);
    m_settings->requiredAmount = required;
    m_settings->depth = depthToShow;
    ShowThisScreen();
}

void WeaponSlotScreen::Init() {
    weapon = m_settings->weapon;
    slotId = m_settings->slotId;
    gearSlot = m_settings->gearSlot;
    gear = m_settings->gear;
    requiredAmount = m_settings->requiredAmount;
    depth = m_settings->depth;
    if (!gear) return;
    if (itemName) itemName->text = gear->name;
    craftable = GameState::GearManager && GameState::GearManager->Craftable(*gear);
    if (Craftable) Craftable->SetActive(craftable);
    if (craftable && componentFactory && ComponentsLayout)
        for (size_t i = 0; i < gear->recipe->components.size(); ++i) {
            ItemUI* view = componentFactory(ComponentsLayout.get());
            view->gameObject()->SetActive(true);
            components.emplace_back(view);
        }
    UpdateVisuals();
}

void WeaponSlotScreen::BindComponents() {
    if (!gear || !gear->recipe) return;
    for (size_t i = 0; i < components.size() && i < gear->recipe->components.size(); ++i) {
        const auto& [ingredient, amount] = gear->recipe->components[i];
        if (!components[i] || !ingredient) continue;
        components[i]->isPrice = true; // owned against required
        components[i]->Init(Item(ingredient->gearType, amount),
                            [this, g = ingredient, n = amount] { OnRecipeItemTap(g, n); });
    }
}

void WeaponSlotScreen::UpdateVisuals() {
    if (!gear) return;
    const int held = Held(gear->gearType);
    if (itemAmount) itemAmount->text = AmountText(held, requiredAmount);
    if (craftable) BindComponents();
    Shown(requirementLabel.get(), false);
    Shown(equipGearButton.get(), false);
    Shown(findItemButton.get(), false);
    Shown(craftButton.get(), false);
    if (weapon && weapon->level.level() < gear->minWeaponLevel && requirementLabel) {
        requirementLabel->gameObject()->SetActive(true);
        requirementLabel->text =
            "WEAPON LEVEL\nREQUIRED: <color=white>" + std::to_string(gear->minWeaponLevel) + "</color>";
    }
    if (held > 0 && depth == 0) {
        Shown(equipGearButton.get(), true);
        if (equipGearButton)
            equipGearButton->SetInteractable(weapon && weapon->level.level() >= gear->minWeaponLevel);
    } else if (craftable) {
        if (craftCost) craftCost->Init(gear->recipe->credits, nullptr);
        Shown(craftButton.get(), true);
        if (craftButton) craftButton->SetInteractable(GameState::GearManager->CraftAvailable(*gear));
    } else {
        Shown(findItemButton.get(), true);
    }
}

void WeaponSlotScreen::Equip() {
    if (weapon && weapon->gears) weapon->gears->EquipSlot(slotId);
    Back();
}

void WeaponSlotScreen::Craft() {
    if (gear && GameState::GearManager) GameState::GearManager->Craft(*gear);
    UpdateVisuals();
}

void WeaponSlotScreen::Find() {
    if (gear && UI::FindItem) UI::FindItem->Show(gear->gearType);
}

void WeaponSlotScreen::OnRecipeItemTap(std::shared_ptr<Gear> otherGear, int amount) {
    Show(nullptr, 0, nullptr, std::move(otherGear), amount, depth + 1);
}

void WeaponSlotScreen::Dispose() {
    for (const auto& view : components)
        if (view) Object::Destroy(view->gameObject());
    components.clear();
}

} // namespace Grimward
