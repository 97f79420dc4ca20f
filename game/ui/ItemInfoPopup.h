#pragma once
#include "game/foundation/ItemType.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Grimward {

class ItemUI;
class Package;

// Explains one item: picture, upper-case name and description; for inventory items the total owned,
// kept current while the popup is open.
class ItemInfoPopup : public PopupBase {
public:
    Ref<Text> title;
    Ref<Text> description;
    Ref<Image> weaponImage;
    Ref<Image> itemImage;
    Ref<GameObject> okButton;
    Ref<GameObject> buyButton;
    Ref<Text> okButtonText;
    Ref<Text> buyButtonText;
    Ref<ItemUI> price;

    void Show(ItemType type);
    // The buy variant for a store package: its price and a buy button running the callback.
    void Show(const Package& package, std::function<void()> callback);
    void OnTap();
    void UpdateVisual();
    void Dispose() override;
    // The owned total over the item's description; the inventory's item view shows the same text.
    static std::string DescriptionText(ItemType type, int owned);

    ItemType itemType() const { return m_itemType; }

protected:
    void OnDisable() override;

private:
    void InitPopup(ItemType type, bool buyMode);
    void StopListening();

    std::function<void()> m_buttonCallback;
    ItemType m_itemType = ItemType::none;
};

} // namespace Grimward
