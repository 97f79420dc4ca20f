/*
 * Presents one item from an opened crate, either as an icon with its amount or, for a weapon, as
 * its card with a shard bar that counts up. Init switches the entry on, restarts the flash and
 * picks the view; for an owned weapon it then starts the count. One entry can be reused for item
 * after item, because Init cancels what the previous one left running. The builder creates both
 * views in the same place and starts with the card and the entry hidden.
 */
#include "game/arsenal/ui/LootboxItemUI.h"
#include "game/arsenal/WeaponManager.h"
#include "game/arsenal/ui/WeaponCard.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/Profile.h"
#include "game/render/VisualEffects.h"
#include "game/ui/ItemUI.h"
#include "game/ui/UIKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Grimward {

void LootboxItemUI::Init(const Item& item) {
    m_item = item;
    gameObject()->SetActive(true);
    // A count still running for the previous item would go on writing its values to the card now
    // being set up.
    StopAllCoroutines();
    if (flash) flash->Play();
    if (itemUI) itemUI->Init(item, nullptr);
    const bool weapon = Item::IsWeapon(item.itemType);
    if (!weapon) {
        if (itemUI && itemUI->image) itemUI->image->gameObject()->SetActive(true);
        if (weaponCard) weaponCard->gameObject()->SetActive(false);
        return;
    }
    // Only the icon is hidden; the item view itself stays on, so its amount remains visible with
    // the card.
    if (itemUI && itemUI->image) itemUI->image->gameObject()->SetActive(false);
    if (!weaponCard) return;
    weaponCard->gameObject()->SetActive(true);
    weaponCard->Init(item.itemType, nullptr);
    const auto owned = WeaponManager::GetWeapon(item.itemType);
    const auto& profile = GameState::profile;
    // Without an owned weapon or an inventory the card stays as initialised and nothing is
    // counted.
    if (!owned || !profile || !profile->inventory) return;
    const int held = profile->inventory->AmountOf(owned->shardsType);
    // Treats the held amount as already including this item: with 12 shards held and 5 just won,
    // the bar runs from 7 to 12.
    m_count = StartCoroutine(CountShards(held - item.amount, held));
}

Routine LootboxItemUI::CountShards(int from, int to) {
    // The starting value is drawn at once and no pause follows the last one. From 7 to 12 that
    // makes six updates and five pauses of 0.04 s, about 0.2 s in all.
    for (int value = from; value <= to; ++value) {
        if (weaponCard) weaponCard->UpdateSlider(value);
        if (value < to) co_await Wait::Realtime(kCountStep);
    }
}

} // namespace Grimward

namespace Grimward {

using namespace UIKit;

LootboxItemUI* BuildLootboxItemUI(Transform* parent) {
    RectTransform* rt = Rect("LootboxItem", parent, At({0.5f, 0.5f}, {0, -90}, {440, 560}));
    auto* entry = rt->gameObject()->AddComponent<LootboxItemUI>();
    // Taps go through to the content behind, which moves on.
    rt->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;

    // The item: a big icon with its amount under it; for a weapon the card takes the icon's place.
    ItemUI* view = BuildItemView(rt, "Item");
    // Stretches the item view over the whole entry, with its plates made transparent below so that
    // just the icon and amount show.
    RT(view)->SetAnchorMin({0, 0});
    RT(view)->SetAnchorMax({1, 1});
    RT(view)->SetSizeDelta({0, 0});
    view->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    if (Graphic* plate = Body(view->GetComponent<Image>())) plate->color = Color(0, 0, 0, 0);
    RT(view->image.get())->SetAnchorMin({0.5f, 0.5f});
    RT(view->image.get())->SetAnchorMax({0.5f, 0.5f});
    RT(view->image.get())->SetSizeDelta({240, 240});
    RT(view->image.get())->SetAnchoredPosition({0, 40});
    RT(view->amount.get())->SetAnchorMin({0.5f, 0});
    RT(view->amount.get())->SetAnchorMax({0.5f, 0});
    RT(view->amount.get())->SetSizeDelta({400, 64});
    RT(view->amount.get())->SetAnchoredPosition({0, 36});
    view->amount->resizeTextMaxSize = 52;
    view->amount->fontSize = 52;
    view->amount->color = Palette::Amber;
    view->amountPrefix = "x";
    view->button->SetInteractable(false);
    entry->itemUI = view;
    WeaponCard* card = BuildWeaponCard(rt);
    RT(card)->SetAnchoredPosition({0, 40});
    card->GetComponent<Button>()->SetInteractable(false);
    card->gameObject()->SetActive(false);
    entry->weaponCard = card;

    // A warm flash over the entry each time one is shown.
    Image* flashPlate =
        Panel("Flash", rt, At({0.5f, 0.5f}, {0, 40}, {330, 430}), Color(1, 0.92f, 0.7f, 0.85f), false);
    flashPlate->raycastTarget = false;
    auto* group = flashPlate->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* flash = flashPlate->gameObject()->AddComponent<EnabledFlash>();
    flash->cg = group;
    // Init plays the flash itself for each item, so switching the object on must not trigger it as
    // well.
    flash->flashOnEnable = false;
    flash->duration = 0.45f;
    flash->scaleDelta = 0.01f;
    entry->flash = flash;
    rt->gameObject()->SetActive(false);
    return entry;
}

} // namespace Grimward
