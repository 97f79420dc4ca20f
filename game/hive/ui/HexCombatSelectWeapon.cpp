/*
 * Collects the weapons for a run, one per requirement, and passes them on once they satisfy every
 * condition. Init pairs requirement i with slot i and remembered weapon i; each slot then holds
 * its own pick, changed through the weapon picker. Deploy reads the slots back, checks them, saves
 * the set to the profile and calls the completion callback.
 */
#include "game/hive/ui/HexCombatSelectWeapon.h"
#include "game/arsenal/EquippedWeapons.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/ArsenalText.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/hive/TheHiveCombatManager.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialPopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {
// The remembered deployment: the profile's five weapon entries.
std::array<std::shared_ptr<Weapon>, EquippedWeapons::kEntries> Remembered() {
    // Without a profile the result is an array of nulls, so each slot starts without a remembered
    // weapon.
    if (!GameState::profile || !GameState::profile->equippedWeapons) return {};
    return GameState::profile->equippedWeapons->GetEquippedWeapons();
}
} // namespace

void HexCombatSelectWeaponSlot::Start() {
    if (slotButton) slotButton->onClick.Add(this, &HexCombatSelectWeaponSlot::SelectWeapon);
}

void HexCombatSelectWeaponSlot::Init(const WeaponRequirement& requirement, std::shared_ptr<Weapon> weapon) {
    m_requirement = requirement;
    // A remembered weapon that does not fit this run's condition is dropped and the slot starts
    // empty.
    m_weapon = requirement.RequirementMet(weapon) ? std::move(weapon) : nullptr;
    Redraw();
}

void HexCombatSelectWeaponSlot::EquipWeapon(std::shared_ptr<Weapon> weapon) {
    // The condition is not checked here; Deploy tests the weapon again before the run starts.
    m_weapon = std::move(weapon);
    Redraw();
}

void HexCombatSelectWeaponSlot::Redraw() {
    // Before Init there is no condition to draw, so an early EquipWeapon only stores the weapon.
    if (!m_requirement) return;
    if (m_weapon) {
        if (weaponCard) {
            weaponCard->gameObject()->SetActive(true);
            weaponCard->Init(m_weapon, nullptr);
        }
        if (weaponAvailableLabel) weaponAvailableLabel->SetActive(false);
        if (emptyLabel) emptyLabel->gameObject()->SetActive(false);
        return;
    }
    if (weaponCard) {
        // An empty slot has two looks: an exact type shows the card filled from the requirement,
        // anything else hides the card and shows a plus sign with the tag's title.
        weaponCard->gameObject()->SetActive(m_requirement->exactType);
        if (m_requirement->exactType) weaponCard->Init(*m_requirement, nullptr);
    }
    if (weaponAvailableLabel) weaponAvailableLabel->SetActive(m_requirement->WeaponAvailable());
    if (emptyLabel) {
        emptyLabel->gameObject()->SetActive(!m_requirement->exactType);
        emptyLabel->text = "+\n" + ArsenalText::TagTitle(m_requirement->tag);
    }
}

void HexCombatSelectWeaponSlot::SelectWeapon() {
    if (!weaponPicker || !m_requirement) return;
    // The current weapon goes along with the condition, and the choice comes back through
    // EquipWeapon, which redraws the slot.
    weaponPicker->Init(
        *m_requirement, m_weapon, [this](std::shared_ptr<Weapon> chosen) { EquipWeapon(chosen); }, nullptr);
}

void HexCombatSelectWeapon::Init(const WeaponSetRequirements& requirements, float power,
                                 Completed onSelectionCompleted, std::function<void()> onCancel) {
    gameObject()->SetActive(true);
    const auto remembered = Remembered();
    // Stops at the shorter of the two lists; slots beyond the requirements are not touched and
    // keep their earlier content.
    for (int i = 0; i < int(slot.size()) && i < requirements.weaponsCount(); ++i)
        if (slot[size_t(i)])
            slot[size_t(i)]->Init(requirements[i],
                                  size_t(i) < remembered.size() ? remembered[size_t(i)] : nullptr);
    if (recommendedPower) recommendedPower->text = std::to_string(RoundToEven(power));
    m_requirements = requirements;
    m_onSelectionCompleted = std::move(onSelectionCompleted);
    m_onCancel = std::move(onCancel);
}

void HexCombatSelectWeapon::Deploy() {
    std::vector<std::shared_ptr<Weapon>> weapons(size_t(m_requirements.weaponsCount()));
    for (int i = 0; i < m_requirements.weaponsCount(); ++i) {
        const std::shared_ptr<Weapon> weapon =
            size_t(i) < slot.size() && slot[size_t(i)] ? slot[size_t(i)]->equippedWeapon() : nullptr;
        // An empty slot is tested too, so the requirement decides whether null is acceptable. The
        // first failure returns before anything is hidden or saved, leaving the pick open.
        if (!m_requirements[i].RequirementMet(weapon)) {
            if (UI::ShortMessage) UI::ShortMessage->Show(kPickRequired, ZVMessageType::Normal);
            return;
        }
        // Positions are kept, with null for an empty slot: picks A and B in slots 0 and 2 of five
        // give A, null, B, null, null.
        weapons[size_t(i)] = weapon;
    }
    // Needed because the requirements may all accept an empty slot, which would let a run start
    // without weapons.
    if (std::none_of(weapons.begin(), weapons.end(), [](const auto& w) { return w != nullptr; })) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kPickOne, ZVMessageType::Normal);
        return;
    }
    // The pick is closed and the set saved before the callback, so the callback already finds both
    // done.
    gameObject()->SetActive(false);
    if (GameState::profile && GameState::profile->equippedWeapons)
        GameState::profile->equippedWeapons->SetLastEquiped(weapons);
    auto callback = m_onSelectionCompleted;
    if (callback) callback(weapons);
}

void HexCombatSelectWeapon::Cancel() {
    // Neither hides this object nor saves the picks; closing is left to the callback.
    auto callback = m_onCancel;
    if (callback) callback();
}

void HexCombatSelectWeapon::ShowTutorial() {
    if (!UI::Tutorial || !UI::Tutorial->BasicPopup) return;
    UI::Tutorial->BasicPopup->Show(
        "You can take up to five weapons into the HIVE. Collect and upgrade weapons to be able to fight the "
        "Hell's Horde.",
        [] {
            // Looked up again, because this runs later than the check at the top and the tutorial
            // may be gone by then.
            if (UI::Tutorial && UI::Tutorial->EnterTheGrid)
                UI::Tutorial->EnterTheGrid->Show("Tap to enter the HIVE", nullptr);
        });
}

} // namespace Grimward
