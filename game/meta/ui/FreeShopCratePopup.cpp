/*
 * Offers a free crate that becomes available on a timer. Enabling the popup starts the countdown
 * view and sets the dot; a tap takes the chest from the shipments manager and hands the weapon to
 * the summon screen, or shows a short message when there is none to take.
 */
#include "game/meta/ui/FreeShopCratePopup.h"
#include "game/app/GameState.h"
#include "game/meta/ShipmentsManager.h"
#include "game/meta/ui/SummonScreen.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/ZVTimerUI.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void FreeShopCratePopup::OnEnable() {
    if (timer && GameState::Shipments) timer->Init(GameState::Shipments->freeShopChestTimer);
    UpdateVisuals();
}

void FreeShopCratePopup::UpdateVisuals() {
    if (notification)
        notification->SetActive(GameState::Shipments && GameState::Shipments->freeShopChestAvailable());
}

void FreeShopCratePopup::OnTap() {
    ShipmentsManager* shipments = GameState::Shipments.get();
    if (!shipments || !shipments->freeShopChestAvailable()) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kNotAvailable, ZVMessageType::Normal);
        return;
    }
    auto weapon = shipments->GetFreeShopChest();
    // Runs after the chest is taken, so the dot reflects the new availability.
    UpdateVisuals();
    if (auto* summon = dynamic_cast<SummonScreen*>(UI::Summon.get()))
        summon->Show(SummonScreen::kShopCrateId, std::move(weapon));
}

} // namespace Grimward
