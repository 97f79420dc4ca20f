/*
 * Builds a list of item views from items, rewards or resolved rewards and shows them at once or in
 * steps. Each Init that builds views disposes of the old ones, adds new ones through AddView in
 * display order and ends with Finish, which hides them and starts the appearance. The content
 * vector is the shared state: the reveal, its forced end and the disposal all work on it.
 */
#include "game/ui/ItemsListUI.h"
#include "game/arsenal/Weapon.h"
#include "game/arsenal/ui/LootboxUI.h"
#include "game/foundation/ItemsCollection.h"
#include "game/foundation/ResolvedReward.h"
#include "game/foundation/Reward.h"
#include "game/arsenal/RewardContainer.h"
#include "game/arsenal/WeaponReward.h"
#include "game/ui/ItemUI.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Grimward {

void ItemsListUI::Init(const Item& item) {
    Init(ItemsCollection(item));
}

// Places the new view beside its template, or directly under this list when there is no template.
// Returns null when the factory is unset or builds nothing, and callers then skip that entry.
ItemUI* ItemsListUI::AddView(bool weapon) {
    ItemUI* original = weapon ? weaponTemplate.get() : itemTemplate.get();
    const ViewFactory& factory = weapon ? weaponViewFactory : itemViewFactory;
    if (!factory) return nullptr;
    Transform* parent = original ? original->transform()->parent() : transform();
    ItemUI* view = factory(parent);
    if (!view) return nullptr;
    // Keeps siblings in the order of adding, even where weapon and item views alternate.
    view->transform()->SetAsLastSibling();
    // Drops any action the copy brought along, so a tap opens the information popup unless Init
    // sets another action.
    view->callback = nullptr;
    content.emplace_back(view);
    return view;
}

void ItemsListUI::Init(const ItemsCollection& items) {
    Dispose();
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
    for (const Item& item : items.items)
        if (ItemUI* view = AddView(Item::IsWeapon(item.itemType))) view->Init(item, nullptr);
    Finish();
}

void ItemsListUI::Init(const RewardContainer& rewards) {
    Dispose();
    if (lootboxView) {
        // Set both ways, so a crate shown for an earlier reward does not stay visible.
        lootboxView->gameObject()->SetActive(rewards.cycleLootbox);
        if (rewards.cycleLootbox) lootboxView->ShowNextCycleLootbox();
    } else if (rewards.cycleLootbox) {
        Debug::LogError(kNoLootboxViewError);
    }
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
    for (const auto& reward : rewards.reward) {
        if (!reward) continue;
        // Either the reward's class or its item type is enough to choose the weapon template.
        const bool weapon =
            dynamic_cast<const WeaponReward*>(reward.get()) || Item::IsWeapon(reward->itemType);
        if (ItemUI* view = AddView(weapon)) view->Init(*reward);
    }
    Finish();
}

void ItemsListUI::Init(const ResolvedReward& rewards) {
    Dispose();
    if (lootboxView) {
        lootboxView->gameObject()->SetActive(rewards.cycleLootbox != nullptr);
        if (rewards.cycleLootbox) lootboxView->Init(rewards.cycleLootbox, rewards.lootboxRefused);
    }
    if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
    // Weapons come before items in the list, and in the reveal as well.
    for (const auto& weapon : rewards.weapons)
        if (weapon)
            if (ItemUI* view = AddView(true)) view->Init(*weapon);
    for (const Item& item : rewards.items.items)
        if (ItemUI* view = AddView(Item::IsWeapon(item.itemType))) view->Init(item, nullptr);
    Finish();
}

void ItemsListUI::Finish() {
    // The views start hidden, so that ShowContent alone decides when each one appears.
    for (auto& view : content)
        if (view) view->gameObject()->SetActive(false);
    if (weaponTemplate) weaponTemplate->gameObject()->SetActive(false);
    // Every added view was made the last sibling, so the closing element has to be moved behind
    // them again.
    if (LastElement) LastElement->transform()->SetAsLastSibling();
    ShowContent();
}

void ItemsListUI::ShowContent() {
    // A list that is not active in the hierarchy skips the animation and switches its views on
    // directly.
    if (!animatedAppearence || !gameObject()->activeInHierarchy()) {
        for (auto& view : content)
            if (view) view->gameObject()->SetActive(true);
        return;
    }
    m_reveal = StartCoroutine(Reveal());
}

Routine ItemsListUI::Reveal() {
    // Walks a copy of the references, because content may be cleared or refilled during a wait.
    // With five views the last appears about 0.28 s after the first.
    const auto views = content;
    for (const auto& view : views) {
        if (view) view->gameObject()->SetActive(true);
        co_await Wait::Realtime(kRevealStep);
    }
}

void ItemsListUI::Dispose() {
    // The reveal is stopped before its views are destroyed, so it cannot go on to switch them on.
    if (m_reveal) StopCoroutine(m_reveal);
    m_reveal = {};
    for (auto& view : content)
        if (view) Object::Destroy(view->gameObject());
    content.clear();
}

// Skips to the final state: the remaining steps are dropped and all views appear together. The
// views stay in content.
void ItemsListUI::ForceEndAnimation() {
    if (m_reveal) StopCoroutine(m_reveal);
    m_reveal = {};
    for (auto& view : content)
        if (view) view->gameObject()->SetActive(true);
}

} // namespace Grimward
