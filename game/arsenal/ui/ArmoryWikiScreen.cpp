/*
 * Lists the weapon catalogue in nine boxes, one for each pairing of three rarities with three
 * slots. Init picks the matching rows of WeaponManager::weaponDB for each box, and CreateList
 * makes their cards through cardFactory and notes them in content. Dispose destroys the noted
 * cards, so it must run between two calls of Init, or a second set would join the first.
 */
#include "game/arsenal/ui/ArmoryWikiScreen.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/WeaponProto.h"
#include "game/arsenal/ui/WeaponProtoCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Grimward {

void ArmoryWikiScreen::Init() {
    gameObject()->SetActive(true);
    if (weaponProtoCard) weaponProtoCard->gameObject()->SetActive(false);
    struct Container {
        Ref<Transform>* parent;
        WeaponTag rarity, slot;
    };
    const Container containers[] = {
        {&commonSidearm, WeaponTag::Common, WeaponTag::Sidearm},
        {&commonPrimary, WeaponTag::Common, WeaponTag::Primary},
        {&commonSpecial, WeaponTag::Common, WeaponTag::Special},
        {&rareSidearm, WeaponTag::Rare, WeaponTag::Sidearm},
        {&rarePrimary, WeaponTag::Rare, WeaponTag::Primary},
        {&rareSpecial, WeaponTag::Rare, WeaponTag::Special},
        {&epicSidearm, WeaponTag::Epic, WeaponTag::Sidearm},
        {&epicPrimary, WeaponTag::Epic, WeaponTag::Primary},
        {&epicSpecial, WeaponTag::Epic, WeaponTag::Special},
    };
    for (const Container& c : containers) {
        std::vector<std::shared_ptr<WeaponProto>> entries;
        // Rows keep their catalogue order within a box. A row of another rarity, such as
        // Legendary, matches no box and is not listed.
        for (const auto& row : WeaponManager::weaponDB)
            if (row && row->rarity == c.rarity && row->slotType == c.slot) entries.push_back(row);
        if (*c.parent) CreateList(c.parent->get(), entries, nullptr);
    }
}

void ArmoryWikiScreen::CreateList(Transform* parent, const std::vector<std::shared_ptr<WeaponProto>>& entries,
                                  const std::function<void(WeaponProtoCard*)>& callback) {
    // Without a factory the boxes stay empty.
    if (!cardFactory) return;
    for (const auto& entry : entries) {
        WeaponProtoCard* card = cardFactory(parent);
        if (!card) continue;
        card->transform()->SetParent(parent, false);
        card->gameObject()->SetActive(true);
        content.emplace_back(card);
        card->Init(entry, callback);
    }
}

void ArmoryWikiScreen::Dispose() {
    for (auto& card : content)
        if (card) Object::Destroy(card->gameObject());
    content.clear();
    gameObject()->SetActive(false);
}

} // namespace Grimward
