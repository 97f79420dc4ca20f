/*
 * Declares a screen that shows one package and reports its purchase through a callback given along
 * with it. Show takes both, Init unpacks them and fills the widget refs, and OnPurchase hands the
 * package back.
 */
#pragma once
#include "game/Prelude.h"
#include "game/ui/ScreenBase.h"

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace Grimward {

class ItemsListUI;
class ItemUI;
class Package;

// One configured bundle in full before buying it.
class BundleContentScreen : public ScreenBase {
public:
    Ref<Text> title;
    Ref<Text> subTitle;
    Ref<Text> description;
    Ref<ItemsListUI> itemList;
    Ref<Text> purchaseButtonLabel;
    Ref<Image> cover;
    Ref<ItemUI> product;
    Ref<Image> priceIcon;

    void Show(std::shared_ptr<Package> package, std::function<void(std::shared_ptr<Package>)> callback);
    void OnPurchase();

protected:
    void Init() override;
    void Dispose() override;

private:
    // Both are set in Init from the screen settings, and are empty if there were none.
    std::shared_ptr<Package> m_package;
    std::function<void(std::shared_ptr<Package>)> m_callback;
};

BundleContentScreen* BuildBundleContentScreen(Transform* screens);

} // namespace Grimward
