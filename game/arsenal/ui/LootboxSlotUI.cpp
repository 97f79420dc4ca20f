#include "game/arsenal/ui/LootboxSlotUI.h"
#include "game/arsenal/ProfileLootboxes.h"
#include "game/arsenal/ui/LootboxInfoUI.h"
#include "game/foundation/ExtMethods.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/ItemUI.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <string>

namespace Grimward {

namespace {

template <class T> void SetShown(const Ref<T>& ref, bool shown) {
    if (!ref) return;
    if constexpr (std::is_same_v<T, GameObject>)
        ref->SetActive(shown);
    else
        ref->gameObject()->SetActive(shown);
}

} // namespace

std::string LootboxSlotUI::HoursText(TimeSpan span) {
    // Rounded half away from zero, as the "0" number format does.
    return std::to_string(std::llround(span.TotalHours())) + "h";
}

void LootboxSlotUI::BindSlot() {
    const auto& profile = GameState::profile;
    m_slot = nullptr;
    if (profile && profile->lootboxes && slotID >= 0 && slotID < ProfileLootboxes::kSlots)
        m_slot = profile->lootboxes->lootboxSlots[size_t(slotID)].get();
}

void LootboxSlotUI::Awake() {
    BindSlot();
    m_lootbox = m_slot ? m_slot->lootbox : nullptr;
}

void LootboxSlotUI::OnEnable() {
    // A loaded or new profile replaces the slots: follow the current one.
    BindSlot();
    if (!m_lootbox && m_slot && m_slot->lootbox && flash) flash->Play(0);
    m_lootbox = m_slot ? m_slot->lootbox : nullptr;
    Refresh();
    m_routine = StartCoroutine(RefreshRoutine());
}

void LootboxSlotUI::OnDisable() {
    StopCoroutine(m_routine);
}

Routine LootboxSlotUI::RefreshRoutine() {
    for (;;) {
        co_await Wait::Realtime(1.0f);
        Refresh();
    }
}

void LootboxSlotUI::Refresh() {
    SetShown(slotEmpty, false);
    SetShown(tapToUnlock, false);
    SetShown(durationBG, false);
    SetShown(openButton, false);
    SetShown(forceUnlockCost, false);
    SetShown(readyToOpen, false);
    SetShown(readyToOpenGlow, false);
    SetShown(lootbox, true);
    if (shadow) shadow->color = Color(0, 0, 0, 0.5f);
    m_status = m_slot ? m_slot->UpdateStatus() : LootboxSlotStatus::Empty;
    const auto crate = m_slot ? m_slot->lootbox : nullptr;
    if (lootbox && crate) lootbox->sprite = SpriteManager::GetLootboxSprite(crate->resourceName);
    switch (m_status) {
    case LootboxSlotStatus::Empty:
        if (bg) bg->color = emptyColor;
        if (shadow) shadow->color = Color(0, 0, 0, 0.25f);
        SetShown(slotEmpty, true);
        SetShown(lootbox, false);
        SetShown(timeLeftBG, false);
        break;
    case LootboxSlotStatus::LootboxInSlot:
        if (bg) bg->color = defaultColor;
        SetShown(tapToUnlock, true);
        SetShown(durationBG, true);
        if (unlockingDuration) unlockingDuration->text = HoursText(m_slot->timeLeft());
        SetShown(timeLeftBG, false);
        break;
    case LootboxSlotStatus::UnlockingInProgress:
        if (bg) bg->color = unlockingColor;
        if (timeLeft) timeLeft->text = ExtMethods::ToNiceString(m_slot->timeLeft());
        SetShown(openButton, true);
        SetShown(forceUnlockCost, true);
        if (forceUnlockCost) forceUnlockCost->Init(m_slot->forceOpenCost());
        SetShown(timeLeftBG, true);
        break;
    case LootboxSlotStatus::ReadyToBeOpened:
        if (bg) bg->color = unlockedColor;
        SetShown(readyToOpen, true);
        SetShown(readyToOpenGlow, true);
        SetShown(timeLeftBG, false);
        break;
    }
}

void LootboxSlotUI::OnTap() {
    if (!m_slot) return;
    switch (m_status) {
    case LootboxSlotStatus::LootboxInSlot:
    case LootboxSlotStatus::UnlockingInProgress:
        if (UI::LootboxInfo) UI::LootboxInfo->Init(m_slot);
        break;
    case LootboxSlotStatus::ReadyToBeOpened:
        m_slot->OpenLootbox();
        m_lootbox = nullptr;
        Refresh();
        break;
    case LootboxSlotStatus::Empty:
        break;
    }
}

} // namespace Grimward
