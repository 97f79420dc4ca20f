/*
 * Fills the popup with an event's name, a static cover and the rewards of all its tiers. Init may
 * run again without Dispose, as the cover from before is destroyed first.
 */
#include "game/missions/ui/EventRewardPopup.h"

#include "game/arsenal/RewardContainer.h"
#include "game/missions/activities/CombatEvent.h"
#include "game/missions/ui/CombatEventCoverUI.h"
#include "game/ui/ItemsListUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Grimward {

void EventRewardPopup::Init(std::shared_ptr<CombatEvent> combatEvent) {
    gameObject()->SetActive(true);
    // With no event the popup still opens, its contents left as they were.
    if (!combatEvent) return;
    std::string name = combatEvent->name;
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (eventName) eventName->text = name;
    if (cover) Object::Destroy(cover->gameObject());
    cover = CombatEventCoverUI::Instantiate(*combatEvent, true);
    if (cover && coverParent) cover->transform()->SetParent(coverParent.get(), false);
    if (itemsList) itemsList->Init(*combatEvent->GetAllTierRewards());
}

void EventRewardPopup::Dispose() {
    if (cover) Object::Destroy(cover->gameObject());
    // Cleared so a later Init does not destroy the same cover twice.
    cover = nullptr;
    if (itemsList) itemsList->Dispose();
}

} // namespace Grimward
