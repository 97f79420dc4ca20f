#pragma once
#include "game/Prelude.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
class Transform;
}

namespace Grimward {

class ItemsListUI;
class Price;

// The price button every tab of the weapon page uses: a label, an optional price and one action.
class WeaponUpgradeButton : public Behaviour {
public:
    Ref<Text> label;
    Ref<GameObject> itemsBG;
    Ref<ItemsListUI> price;

    void Show(const std::string& labelText, const Price* cost, std::function<void()> onTapAction);
    void HideItemsBG();
    void Hide();
    void OnTap();

private:
    std::function<void()> m_onTap;
};

namespace UIKit {
struct Place;
} // namespace UIKit

// A call-to-action button with a price plate beside its label.
WeaponUpgradeButton* BuildWeaponUpgradeButton(Transform* parent, const UIKit::Place& p);

} // namespace Grimward
