#pragma once
#include "game/Prelude.h"
#include "game/foundation/ItemType.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Grimward {

class ItemUI;
class UI;

// The energy refill offer: the time to the next regenerated point, the refill amount and its
// crystal price, kept current every second while shown.
class PurchaseEnergyPopup : public PopupBase {
public:
    static constexpr const char* kRefilled = "Energy refilled";

    Ref<Text> header;
    Ref<Text> description;
    Ref<ItemUI> crystals;
    Ref<ItemUI> purchaseCost;
    ItemType currency = ItemType::yellowEnergy;

    void Show(ItemType currency);
    void UpdateVisuals();
    void Purchase();

    static std::string OfferText();

private:
    Routine Refresh();
};

// The energy refill popup, registered as UI.PurchaseEnergy; built over the bottom menu.
void BuildPurchaseEnergyPopup(Transform* parent, UI& ui);

} // namespace Grimward
