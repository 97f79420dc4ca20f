/*
 * Shows one item type with its picture, name and owned amount, and keeps the amount current.
 * Enabling subscribes to inventory changes and redraws everything at once; a later change instead
 * starts a count from the last known amount to the new one. Both paths write the number through
 * ShowAmount, which formats it with AmountLine. m_itemAmount holds the amount already accounted
 * for, so notifications about other items are ignored.
 */
#include "game/ui/InventoryItemUI.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/ItemManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Utils.h"
#include "game/ui/ItemInfoPopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Grimward {

namespace {

ItemManager* Inventory() {
    return GameState::profile ? GameState::profile->inventory.get() : nullptr;
}

int InventoryAmount(ItemType type) {
    ItemManager* inventory = Inventory();
    return inventory ? inventory->AmountOf(type) : 0;
}

} // namespace

std::string InventoryItemUI::AmountLine(ItemType type, int value, int cap, int required,
                                        const Color& insufficient) {
    // Credits and energy return before the requirement is looked at, so a required amount has no
    // effect on them.
    if (type == ItemType::credits) return ExtMethods::ToShortString(value);
    if (type == ItemType::redEnergy || type == ItemType::yellowEnergy) {
        const std::string v = std::to_string(value);
        // Energy may exceed its cap: 120 with a cap of 100 shows a lime 120 followed by /100.
        return (value > cap ? "<color=lime>" + v + "</color>" : v) + "/" + std::to_string(cap);
    }
    // A negative requirement means there is none; with 5 required, 3 is coloured as insufficient
    // and 5 is not.
    if (required < 0) return ExtMethods::ToShortString(value);
    if (value < required)
        return "<color=#" + Utils::colorToHex(insufficient) + ">" + ExtMethods::ToShortString(value) +
               "</color> / " + std::to_string(required);
    return ExtMethods::ToShortString(value) + " / " + std::to_string(required);
}

void InventoryItemUI::Start() {
    if (button) button->onClick.Add(this, &InventoryItemUI::OnTap);
}

void InventoryItemUI::OnEnable() {
    if (ItemManager* inventory = Inventory()) {
        // Removing first prevents a double subscription.
        inventory->onInventoryChange.Remove(this, &InventoryItemUI::OnInventoryAmountChanged);
        inventory->onInventoryChange.Add(this, &InventoryItemUI::OnInventoryAmountChanged);
    }
    UpdateVisuals();
}

void InventoryItemUI::OnDisable() {
    if (m_count) StopCoroutine(m_count);
    // A count cut off here is not resumed; the next OnEnable redraws the real amount.
    m_count = {};
    if (ItemManager* inventory = Inventory())
        inventory->onInventoryChange.Remove(this, &InventoryItemUI::OnInventoryAmountChanged);
}

void InventoryItemUI::Init(ItemType itemType) {
    type = itemType;
    UpdateVisuals();
}

void InventoryItemUI::UpdateVisuals() {
    if (image) image->sprite = SpriteManager::GetSprite(type);
    if (title) title->text = ToUpper(LocalizationManager::GetItemName(type));
    m_itemAmount = InventoryAmount(type);
    ShowAmount(m_itemAmount);
    // Clears the rising colour that an interrupted count may have left.
    if (amount) amount->color = Color(1, 1, 1, 1);
    if (description) description->text = ItemInfoPopup::DescriptionText(type, m_itemAmount);
}

void InventoryItemUI::ShowAmount(int value) {
    if (!amount) return;
    const int cap = GameState::profile ? GameState::profile->maxEnergy() : 0;
    amount->text = AmountLine(type, value, cap, m_requiredAmount, InsufficientColor);
    const bool energy = type == ItemType::redEnergy || type == ItemType::yellowEnergy;
    // The cap is 0 without a profile, and the test avoids dividing by it.
    if (energy && slider && cap > 0) slider->SetValue(static_cast<float>(value) / static_cast<float>(cap));
}

void InventoryItemUI::OnInventoryAmountChanged() {
    const int now = InventoryAmount(type);
    if (!amount || now == m_itemAmount) return;
    if (m_count) StopCoroutine(m_count);
    m_count = {};
    // m_itemAmount is left unchanged here, as enabling the object refreshes it.
    if (!gameObject()->activeInHierarchy()) return;
    m_count = StartCoroutine(CountRoutine(m_itemAmount, now));
}

Routine InventoryItemUI::CountRoutine(int from, int to) {
    // Set to the target at once, so a change during the count is compared with, and counted from,
    // that target rather than the number on screen.
    m_itemAmount = to;
    amount->color = to > from ? kRisingColor : Color(1, 1, 1, 1);
    float t = 0;
    for (;;) {
        if (t >= 1) break;
        t += Time::deltaTime / kCountSeconds;
        // From 10 to 13 at t = 0.5 gives 11.5, shown as 12. The min stops a long frame from
        // overshooting the target.
        ShowAmount(static_cast<int>(std::ceil(from + (to - from) * std::min(t, 1.0f))));
        co_await Wait::Frame();
    }
    ShowAmount(to);
    amount->color = Color(1, 1, 1, 1);
}

void InventoryItemUI::OnTap() {
    if (type == ItemType::redEnergy || type == ItemType::yellowEnergy) {
        UI::ShowPurchaseEnergy(type);
        return;
    }
    if (UI::ItemInfo) UI::ItemInfo->Show(type);
}

} // namespace Grimward
