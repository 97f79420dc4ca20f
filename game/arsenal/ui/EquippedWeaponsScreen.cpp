#include "game/arsenal/ui/EquippedWeaponsScreen.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArmoryScreen.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/SkillTreeScreen.h"
#include "game/arsenal/ui/WeaponSelectionScreen.h"
#include "game/arsenal/ui/WeaponUpgradeScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

EquippedWeapons* Loadout() {
    return GameState::profile ? GameState::profile->equippedWeapons.get() : nullptr;
}

template <class T> void Show(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void Redraw(const Ref<EquippedWeaponsScreenSlot>& slot, WeaponTag tag) {
    if (!slot) return;
    slot->m_tag = tag;
    slot->UpdateVisuals();
}

} // namespace

void EquippedWeaponsScreenSlot::Init(WeaponTag tag) {
    m_tag = tag;
    UpdateVisuals();
}

void EquippedWeaponsScreenSlot::UpdateVisuals() {
    EquippedWeapons* loadout = Loadout();
    m_slotWeapon = loadout ? loadout->GetEquippedWeapon(m_tag) : nullptr;
    if (m_slotWeapon) {
        Show(noWeaponAvailable, false);
        Show(tapToEquip, false);
        if (removeButton) removeButton->SetActive(true);
        if (weaponCard) {
            weaponCard->gameObject()->SetActive(true);
            weaponCard->Init(m_slotWeapon, nullptr);
        }
        return;
    }
    Show(weaponCard, false);
    if (removeButton) removeButton->SetActive(false);
    const bool available =
        std::any_of(WeaponManager::ALL.begin(), WeaponManager::ALL.end(),
                    [this](const auto& w) { return w && w->HasTag(m_tag) && w->unlocked(); });
    if (available)
        Show(tapToEquip, true);
    else
        Show(noWeaponAvailable, true);
}

void EquippedWeaponsScreenSlot::OnSlotSelected() {
    if (m_slotWeapon) {
        if (UI::WeaponUpgrade) UI::WeaponUpgrade->Show(m_slotWeapon);
        return;
    }
    if (UI::WeaponSelection)
        UI::WeaponSelection->Show(m_tag,
                                  [this](std::shared_ptr<Weapon> weapon) { EquipSlot(std::move(weapon)); });
}

void EquippedWeaponsScreenSlot::RemoveSlotWeapon() {
    if (EquippedWeapons* loadout = Loadout()) loadout->UnequipWeapon(m_tag);
    UpdateVisuals();
}

void EquippedWeaponsScreenSlot::EquipSlot(std::shared_ptr<Weapon> weapon) {
    if (!weapon) return;
    if (EquippedWeapons* loadout = Loadout()) loadout->EquipWeapon(weapon);
    if (weaponCard) weaponCard->Init(weapon, nullptr);
}

void EquippedWeaponsScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void EquippedWeaponsScreen::Init() {
    Redraw(slot1, WeaponTag::Sidearm);
    Redraw(slot2, WeaponTag::Primary);
    Redraw(slot3, WeaponTag::Special);
    EquippedWeapons* loadout = Loadout();
    if (power) power->text = ArsenalText::Whole(loadout ? loadout->GetEquippedWeaponsPower() : 0);
    if (skillTreeButton) skillTreeButton->SetInteractable(UI::SkillTree != nullptr);
}

void EquippedWeaponsScreen::OpenArmory() {
    if (auto* armory = dynamic_cast<ArmoryScreen*>(UI::Armory.get())) armory->Show();
}

void EquippedWeaponsScreen::OpenSkillTree() {
    if (UI::SkillTree) UI::SkillTree->Show();
}

void EquippedWeaponPanel::Init() {
    Redraw(slot0, WeaponTag::Sidearm);
    Redraw(slot1, WeaponTag::Primary);
    Redraw(slot2, WeaponTag::Special);
}

} // namespace Grimward
