/*
 * Sets a crate icon from either a given crate or the manager's next one in the cycle, then dims it
 * when it cannot be taken.
 */
#include "game/arsenal/ui/LootboxUI.h"
#include "game/arsenal/Lootbox.h"
#include "game/arsenal/LootboxManager.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/ui/SpriteManager.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void LootboxUI::Init(std::shared_ptr<const Lootbox> crate, bool refused) {
    if (lootboxImage)
        lootboxImage->sprite = crate ? SpriteManager::GetLootboxSprite(crate->resourceName) : nullptr;
    SetAvailability(!refused);
}

// With no profile or no lootbox data loaded, the crate counts as unavailable.
void LootboxUI::ShowNextCycleLootbox() {
    if (lootboxImage && GameState::LootboxManager)
        lootboxImage->sprite =
            SpriteManager::GetLootboxSprite(GameState::LootboxManager->GetNextCycleLootboxType());
    const auto& profile = GameState::profile;
    SetAvailability(profile && profile->lootboxes && profile->lootboxes->lootboxSlotAvailable());
}

// m_available is stored first, so available() answers correctly even on icons without a marker;
// those skip the dimming too.
void LootboxUI::SetAvailability(bool available) {
    m_available = available;
    if (!slotNotAvailableGO) return;
    if (lootboxImage) lootboxImage->color = Color(1, 1, 1, available ? 1.0f : 0.5f);
    slotNotAvailableGO->SetActive(!available);
}

} // namespace Grimward
