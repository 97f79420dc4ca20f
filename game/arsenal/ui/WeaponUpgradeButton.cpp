/*
 * Drives one button whose label, price and action are replaced on each Show. The click listener is
 * attached once by the builder and leads to OnTap, which runs whatever action Show stored last, so
 * callers never touch the listener itself.
 */
#include "game/arsenal/ui/WeaponUpgradeButton.h"
#include "game/foundation/Price.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

// A null cost hides the price list but leaves its plate visible; a caller that wants the plate
// gone calls HideItemsBG after Show, since Show turns it on again.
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

// The stored action stays until the next Show replaces it; only the price list is disposed.
void WeaponUpgradeButton::Hide() {
    gameObject()->SetActive(false);
    if (price) price->Dispose();
}

void WeaponUpgradeButton::OnTap() {
    // A copy: the action may show the button again with another one.
    if (auto action = m_onTap) action();
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

WeaponUpgradeButton* BuildWeaponUpgradeButton(Transform* parent, const Place& p) {
    ButtonParts b = MakeButton("UpgradeButton", parent, p, "", Palette::CallToAction, 28);
    // The component sits on the button's own object, so Show and Hide switch the label and the
    // plate with it.
    auto* upgrade = b.image->gameObject()->AddComponent<WeaponUpgradeButton>();
    RectTransform* labelRt = RT(b.label);
    // The label fills the left 45 percent of the button and the plate starts at that same 0.45;
    // change both together or they overlap.
    labelRt->SetAnchorMin({0, 0});
    labelRt->SetAnchorMax({0.45f, 1});
    labelRt->SetSizeDelta({0, 0});
    labelRt->SetAnchoredPosition({0, 0});
    b.label->alignment = TextAnchor::MiddleCenter;
    b.label->color = Palette::Ink;
    upgrade->label = b.label;
    Image* bg =
        Panel("ItemsBG", b.image->transform(), {{0.45f, 0}, {1, 1}, {0.5f, 0.5f}, {-6, 0}, {-16, -16}},
              Color(0.04f, 0.05f, 0.07f, 0.85f), false);
    bg->raycastTarget = false;
    upgrade->itemsBG = bg->gameObject();
    // The price is part of the button's face: taps on it go to the button.
    bg->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    upgrade->price = BuildItemsList(bg->transform(), Fill(4));
    b.button->onClick.Add(upgrade, &WeaponUpgradeButton::OnTap);
    return upgrade;
}

} // namespace Grimward
