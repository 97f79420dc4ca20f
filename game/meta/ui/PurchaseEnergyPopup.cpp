#include "game/meta/ui/PurchaseEnergyPopup.h"
#include "game/foundation/EnergyRefiller.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"

namespace Grimward {

std::string PurchaseEnergyPopup::OfferText() {
    EnergyRefiller* refiller = GameState::EnergyRefiller.get();
    if (!refiller) return "";
    return "Your Energy will refresh by one point in <color=lime>" +
           ExtMethods::ToNiceString(refiller->remainingTime()) +
           "</color>, or you can purchase <color=white>" + std::to_string(refiller->maxEnergy()) +
           " Energy</color> now by paying " + std::to_string(refiller->refillPrice().item().amount) +
           " crystals.\n\nPurchase now?";
}

void PurchaseEnergyPopup::Show(ItemType type) {
    currency = type;
    gameObject()->SetActive(true);
    UpdateVisuals();
    StartCoroutine(Refresh());
}

void PurchaseEnergyPopup::UpdateVisuals() {
    if (description) description->text = OfferText();
    if (purchaseCost && GameState::EnergyRefiller)
        purchaseCost->Init(GameState::EnergyRefiller->refillPrice());
}

Routine PurchaseEnergyPopup::Refresh() {
    // Game time, as the offer has always refreshed; the routine dies with the popup.
    for (;;) {
        co_await Wait::Seconds(1);
        UpdateVisuals();
    }
}

void PurchaseEnergyPopup::Purchase() {
    gameObject()->SetActive(false);
    if (GameState::EnergyRefiller && GameState::EnergyRefiller->PurchaseEnergy() && UI::ShortMessage)
        UI::ShortMessage->Show(kRefilled, ZVMessageType::Normal);
}

} // namespace Grimward
