/*
 * Draws one gear slot of a weapon and passes taps on to the weapon slot screen. Init stores the
 * weapon and redraws; each redraw looks the slot up again by id, and OnTap uses that stored
 * result, so a changed id or gear set needs another UpdateVisuals first.
 */
#include "game/arsenal/ui/GearSlotUI.h"
#include "game/arsenal/Gear.h"
#include "game/arsenal/GearManager.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponGears.h"
#include "game/arsenal/ui/WeaponSlotScreen.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void GearSlotUI::Start() {
    if (auto* button = GetComponent<Button>()) button->onClick.Add(this, &GearSlotUI::OnTap);
}

void GearSlotUI::Init(std::shared_ptr<Weapon> weaponToShow) {
    weapon = std::move(weaponToShow);
    UpdateVisuals();
}

void GearSlotUI::UpdateVisuals() {
    slot = weapon && weapon->gears ? weapon->gears->GetSlot(id) : nullptr;
    // All three marks go off first, so each early return below leaves a plain slot and at most one
    // mark is on at the end.
    if (gearImage) gearImage->gameObject()->SetActive(false);
    if (equipable) equipable->SetActive(false);
    if (levelRestricted) levelRestricted->SetActive(false);
    if (!slot || !slot->gear) return;
    if (slot->equipped()) {
        if (gearImage) gearImage->gameObject()->SetActive(true);
        return;
    }
    const Gear& gear = *slot->gear;
    const ItemManager* inventory = GameState::profile ? GameState::profile->inventory.get() : nullptr;
    const bool held = inventory && inventory->Contains(gear.gearType);
    const bool craftable = GameState::GearManager && GameState::GearManager->CraftAvailable(gear);
    if (!held && !craftable) return;
    // The minimum level itself is enough: for gear that asks for level 5, a weapon at 4 is
    // restricted and one at 5 is not.
    const bool restricted = weapon->level.level() < gear.minWeaponLevel;
    if (restricted && levelRestricted) levelRestricted->SetActive(true);
    if (!restricted && equipable) equipable->SetActive(true);
}

void GearSlotUI::OnTap() {
    if (slot && UI::WeaponSlot) UI::WeaponSlot->Show(weapon, id, slot, slot->gear, 1, 0);
}

} // namespace Grimward
