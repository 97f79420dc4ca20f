#pragma once
#include "game/Prelude.h"

#include "engine/core/Transform.h"

namespace Grimward {

class StoreSimpleScreen;
class UI;

// The store of the bottom menu (its main page, the exchange pages and the 3D counter behind them),
// registered as the UI's store screen.
StoreSimpleScreen* BuildStoreScreens(Transform* screens, UI& ui);
// The energy refill popup, registered as UI.PurchaseEnergy; built over the bottom menu.
void BuildPurchaseEnergyPopup(Transform* parent, UI& ui);

} // namespace Grimward
