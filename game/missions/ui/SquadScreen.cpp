/*
 * Switches between a list of operatives and one operative's weapon view, and equips what the
 * weapon picker returns. A button's index selects the operative from GameState::Operatives;
 * m_selectedOperator then carries that choice through picking, equipping and redrawing. Until one
 * is chosen, the weapon methods change no operative.
 */
#include "game/missions/ui/SquadScreen.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/arsenal/ui/WeaponPicker.h"
#include "game/app/GameState.h"
#include "game/missions/activities/OperativeManager.h"
#include "game/missions/ui/OperativeUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void SquadScreen::Show() {
    m_settings = std::make_shared<ScreenSettings>();
    ShowThisScreen();
}

void SquadScreen::Init() {
    if (mainUI) mainUI->SetActive(true);
    if (opperatorStatsUI) opperatorStatsUI->SetActive(false);
    for (size_t i = 0; i < opButtons.size(); ++i) {
        if (!opButtons[i]) continue;
        // Old handlers go first, so a repeated Init does not make one tap fire twice.
        opButtons[i]->onClick.RemoveAll();
        // The handler captures its own copy of the index; unset buttons are skipped without
        // shifting the ids of later ones.
        const int id = int(i);
        opButtons[i]->onClick.Add([this, id] { ShowOperatorStats(id); });
    }
}

void SquadScreen::ShowOperatorStats(int id) {
    const auto& squad = GameState::Operatives;
    // With four buttons and three operatives, id 3 stops here and the list stays open.
    if (!squad || id < 0 || id >= int(squad->all.size())) return;
    m_selectedOperator = squad->all[size_t(id)];
    if (mainUI) mainUI->SetActive(false);
    if (opperatorStatsUI) opperatorStatsUI->SetActive(true);
    UpdateVisuals();
}

void SquadScreen::UpdateVisuals() {
    if (!m_selectedOperator) return;
    OperativeUI::ShowWeapon(primaryWeapon.get(), m_selectedOperator->primaryWeapon);
    OperativeUI::ShowWeapon(secondaryWeapon.get(), m_selectedOperator->secondaryWeapon);
}

// The selection survives closing; only the visible panel changes.
void SquadScreen::CloseOperatorStats() {
    if (mainUI) mainUI->SetActive(true);
    if (opperatorStatsUI) opperatorStatsUI->SetActive(false);
}

void SquadScreen::SelectPrimaryWeapon() {
    if (!weaponPicker || !m_selectedOperator) return;
    weaponPicker->Init(m_selectedOperator->primaryWeapon, m_selectedOperator->primaryWeaponType, nullptr,
                       nullptr, [this](std::shared_ptr<Weapon> w) { OnPrimaryWeaponSelected(std::move(w)); });
}

void SquadScreen::SelectSecondaryWeapon() {
    if (!weaponPicker || !m_selectedOperator) return;
    weaponPicker->Init(m_selectedOperator->secondaryWeapon, m_selectedOperator->secondaryWeaponType, nullptr,
                       nullptr,
                       [this](std::shared_ptr<Weapon> w) { OnSecondaryWeaponSelected(std::move(w)); });
}

void SquadScreen::OnPrimaryWeaponSelected(std::shared_ptr<Weapon> weapon) {
    if (m_selectedOperator) m_selectedOperator->EquipPrimary(weapon);
    // Redrawing reads the weapon back from the operative, not from the argument.
    UpdateVisuals();
}

void SquadScreen::OnSecondaryWeaponSelected(std::shared_ptr<Weapon> weapon) {
    if (m_selectedOperator) m_selectedOperator->EquipSecondary(weapon);
    UpdateVisuals();
}

} // namespace Grimward
