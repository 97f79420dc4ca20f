/*
 * Presents the result of a weapon upgrade in a modal. Init fills the card, the collection figure
 * and the reward view, and Close hides the modal and passes a real reward on to the items popup.
 * Both read WeaponManager::lastUpgradeReward when they run, so it has to be set before Init and
 * stay in place until Close. The builder creates the modal hidden.
 */
#include "game/arsenal/ui/WeaponUpgradeCompletePopup.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/ArsenalWidgets.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/app/UI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace Grimward {

// The width of 5 counts the point and both decimals, so 7.5 gives 07.50% and 100 gives 100.00%.
// NaN and infinity give 00.00%; other values are not clamped.
std::string WeaponUpgradeCompletePopup::ProgressText(float percent) {
    if (!std::isfinite(percent)) percent = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%05.2f%%", double(percent));
    return text;
}

void WeaponUpgradeCompletePopup::Init(std::shared_ptr<Weapon> weapon) {
    gameObject()->SetActive(true);
    if (weaponCard) weaponCard->Init(std::move(weapon), nullptr);
    if (collectionValue) collectionValue->text = ProgressText(WeaponManager::GetUpgradesProgress());
    // Upgrades grant nothing yet: an empty reward shows no view.
    const Item& reward = WeaponManager::lastUpgradeReward;
    // A reward counts only with a type other than none and an amount above zero, the same test
    // Close uses. Otherwise the view is hidden and its Init is skipped.
    if (rewardUI) {
        const bool any = reward.itemType != ItemType::none && reward.amount > 0;
        rewardUI->gameObject()->SetActive(any);
        if (any) rewardUI->Init(reward, nullptr);
    }
}

void WeaponUpgradeCompletePopup::Close() {
    // The modal goes away first, so the items popup does not open behind it.
    gameObject()->SetActive(false);
    const Item& reward = WeaponManager::lastUpgradeReward;
    if (reward.itemType != ItemType::none && reward.amount > 0 && UI::ItemsPopup)
        UI::ItemsPopup->Show(reward);
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;
using namespace ArsenalWidgets;

WeaponUpgradeCompletePopup* BuildWeaponUpgradeCompletePopup(Transform* parent) {
    GameObject* root = nullptr;
    Image* panel = Modal("WeaponUpgradeComplete", parent, {760, 760}, root);
    // The component goes on the modal's root and not on the panel, so Init and Close switch the
    // whole modal.
    auto* popup = root->AddComponent<WeaponUpgradeCompletePopup>();
    Transform* t = panel->transform();
    Label("Title", t, At({0.5f, 1}, {0, -50}, {700, 56}), "UPGRADE COMPLETE", 40, Palette::Accent,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    WeaponCard* card = BuildWeaponCard(t);
    RT(card)->SetAnchoredPosition({-150, 40});
    card->transform()->SetLocalScale(Vector3(0.9f, 0.9f, 1));
    // The card serves as a picture here, so its button takes no taps.
    card->GetComponent<Button>()->SetInteractable(false);
    popup->weaponCard = card;
    Label("CollectionCaption", t, At({0.5f, 0.5f}, {190, 150}, {300, 40}), "COLLECTION", 24, kCaption,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    popup->collectionValue = Label("Collection", t, At({0.5f, 0.5f}, {190, 100}, {300, 60}), "", 44,
                                   Palette::Amber, TextAnchor::MiddleCenter, FontStyle::Bold);
    ItemUI* reward = BuildItemView(t, "Reward");
    RT(reward)->SetAnchoredPosition({190, -40});
    popup->rewardUI = reward;
    ButtonParts close = MakeButton("Close", t, At({0.5f, 0}, {0, 70}, {280, 76}), "CLOSE");
    close.button->onClick.Add(popup, &WeaponUpgradeCompletePopup::Close);
    root->SetActive(false);
    return popup;
}

} // namespace Grimward
