#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/foundation/Price.h"
#include "game/ui/ItemsListUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Grimward {

void WeaponUpgradeButton::Show(const std::string& labelText, const Price* cost,
                               std::function<void()> onTapAction) {
    gameObject()->SetActive(true);
    if (itemsBG) itemsBG->SetActive(true);
    if (label) label->text = labelText;
    if (price) {
        price->gameObject()->SetActive(cost != nullptr);
        if (cost) price->Init(*cost);
    }
    m_onTap = std::move(onTapAction);
}

void WeaponUpgradeButton::HideItemsBG() {
    if (itemsBG) itemsBG->SetActive(false);
}

void WeaponUpgradeButton::Hide() {
    gameObject()->SetActive(false);
    if (price) price->Dispose();
}

void WeaponUpgradeButton::OnTap() {
    // A copy: the action may show the button again with another one.
    if (auto action = m_onTap) action();
}

} // namespace Grimward
