/*
 * Declares a popup that shows received items in a list and can run an action when it is disposed
 * of.
 */
#pragma once
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Grimward {

class ItemsListUI;
class ItemsCollection;
class ResolvedReward;
struct Item;

// Tells the player what was received.
class ItemsPopup : public PopupBase {
public:
    Ref<Text> Title;
    Ref<ItemsListUI> itemsList;
    // Replaced by each Show; the single-item overload passes none and so clears an earlier action.
    std::function<void()> onClose;

    void Show(const Item& item);
    void Show(const ItemsCollection& items, std::function<void()> onCloseAction = nullptr);
    void Show(const ResolvedReward& items, std::function<void()> onCloseAction = nullptr);
    void Dispose() override;
};

} // namespace Grimward
