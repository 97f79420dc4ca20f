/*
 * Builds a card per weapon, then filters and orders the cards for a tier. Init must precede
 * UpdateList, which works on the existing cards.
 */
#include "game/missions/ui/EventWeaponsList.h"

#include "game/arsenal/Weapon.h"
#include "game/arsenal/WeaponManager.h"
#include "game/missions/ui/EventWeaponCard.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void EventWeaponsList::Init() {
    if (!cardFactory) return;
    for (const auto& weapon : WeaponManager::ALL) {
        EventWeaponCard* card = cardFactory(transform());
        if (!card) continue;
        card->gameObject()->SetActive(true);
        content.emplace_back(card);
        card->Init(weapon);
    }
    if (weaponCard) weaponCard->gameObject()->SetActive(false);
}

void EventWeaponsList::UpdateList(const std::vector<WeaponTag>& requiredTags, int minStars) {
    for (auto& card : content)
        if (card) card->UpdateVisuals(requiredTags, minStars);
    // Two stable passes: qualifying first, then below the stars, then locked.
    for (auto& card : content)
        if (card && !card->requirementsMet()) card->transform()->SetAsLastSibling();
    // Locked cards also moved in the pass before, so moving them again puts them behind the rest.
    // Qualifying A, locked B and low-star C go from A, B, C to A, C, B.
    for (auto& card : content)
        if (card && card->weapon() && card->weapon()->locked()) card->transform()->SetAsLastSibling();
}

void EventWeaponsList::Dispose() {
    for (auto& card : content)
        if (card) Object::Destroy(card->gameObject());
    content.clear();
}

} // namespace Grimward
