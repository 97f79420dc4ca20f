/*
 * Stores the close action, activates the popup and hands the received items to its list; disposal
 * empties the list and then runs the action.
 */
#include "game/ui/ItemsPopup.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/ResolvedReward.h"
#include "game/ui/ItemsListUI.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void ItemsPopup::Show(const Item& item) {
    Show(ItemsCollection(item));
}

void ItemsPopup::Show(const ItemsCollection& items, std::function<void()> onCloseAction) {
    onClose = std::move(onCloseAction);
    gameObject()->SetActive(true);
    if (itemsList) itemsList->Init(items);
}

void ItemsPopup::Show(const ResolvedReward& items, std::function<void()> onCloseAction) {
    onClose = std::move(onCloseAction);
    // Activation comes before filling, since the list animates only while active in the hierarchy.
    gameObject()->SetActive(true);
    if (itemsList) itemsList->Init(items);
}

void ItemsPopup::Dispose() {
    if (itemsList) itemsList->Dispose();
    if (onClose) onClose();
}

} // namespace Grimward
