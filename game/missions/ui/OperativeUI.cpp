/*
 * Shows an operative's primary and secondary weapons on two cards, switching each card by whether
 * its slot holds a weapon.
 */
#include "game/missions/ui/OperativeUI.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/missions/activities/Operative.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void OperativeUI::ShowWeapon(WeaponCard* card, const std::shared_ptr<Weapon>& weapon) {
    if (!card) return;
    card->gameObject()->SetActive(weapon != nullptr);
    if (weapon) card->Init(weapon, nullptr);
}

void OperativeUI::Init(std::shared_ptr<Operative> operative) {
    m_operative = std::move(operative);
    // A null operative is stored, but both cards stay as they were.
    if (!m_operative) return;
    ShowWeapon(primaryWeapon.get(), m_operative->primaryWeapon);
    ShowWeapon(secondaryWeapon.get(), m_operative->secondaryWeapon);
}

} // namespace Grimward
