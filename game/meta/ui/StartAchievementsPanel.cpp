/*
 * Lists a starter offer's tasks as slots and keeps them sorted as rewards are claimed. The panel
 * must receive its offer through Init(special) before the Init without arguments builds the slots
 * and starts the countdown. A tap on a slot's claim button pays the reward, then calls back into
 * UpdatePanels, which reorders and redraws the slots already there. Dispose stops the countdown
 * and destroys the slots.
 */
#include "game/meta/ui/StartAchievementsPanel.h"
#include "game/meta/Achievement.h"
#include "game/meta/SpecialStartAchievements.h"
#include "game/ui/ItemsPopup.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"
#include "game/ui/ZVButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Grimward {

namespace {

// Unfinished first, then claimable; otherwise id order.
void Sort(std::vector<std::shared_ptr<Achievement>>& tasks) {
    // Equal tasks keep their incoming order because the sort is stable. A locked, B claimable and
    // C finished come out as B, A, C.
    std::stable_sort(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) {
        if (a->finished != b->finished) return !a->finished;
        return a->achievementUnlocked() && !b->achievementUnlocked();
    });
}

} // namespace

void StartAchievementsPanelSlot::Init(std::shared_ptr<Achievement> achievement,
                                      std::function<void()> onRewardClaimed) {
    m_achievement = std::move(achievement);
    m_onRewardClaimed = std::move(onRewardClaimed);
    if (claimButton) {
        claimButton->onClick.Add(this, &StartAchievementsPanelSlot::Claim);
        claimButton->onNonInteractibleClick.Add(this, &StartAchievementsPanelSlot::NotCompletedOrClaimed);
    }
    if (claimedButton) claimedButton->onClick.Add(this, &StartAchievementsPanelSlot::NotCompletedOrClaimed);
    UpdateVisuals();
}

void StartAchievementsPanelSlot::UpdateVisuals() {
    if (!m_achievement) return;
    if (description) description->text = m_achievement->description();
    const bool finished = m_achievement->finished;
    if (claimButton) {
        claimButton->gameObject()->SetActive(!finished);
        if (!finished) claimButton->SetInteractable(m_achievement->achievementUnlocked());
    }
    if (claimedButton) claimedButton->gameObject()->SetActive(finished);
}

void StartAchievementsPanelSlot::Claim() {
    // The button is only as current as the last UpdateVisuals, so the task itself is asked again
    // before anything is paid.
    if (!m_achievement || !m_achievement->achievementUnlocked()) return;
    const Item paid = m_achievement->ClaimReward();
    if (UI::ItemsPopup) UI::ItemsPopup->Show(paid);
    if (m_achievement->finished) transform()->SetAsLastSibling();
    // The panel's callback reorders the slots, this one included, but destroys none, so this slot
    // is still alive for the call below.
    if (m_onRewardClaimed) m_onRewardClaimed();
    UpdateVisuals();
}

void StartAchievementsPanelSlot::NotCompletedOrClaimed() {
    if (!UI::ShortMessage || !m_achievement) return;
    UI::ShortMessage->Show(m_achievement->finished ? kRewardClaimed : kCompleteFirst, ZVMessageType::Normal);
}

void StartAchievementsPanelSlot::Advance() {
    if (m_achievement) m_achievement->OpenActivity();
}

// An offer of another type fails the cast and leaves m_special as it was; if that is empty, Init()
// builds nothing.
void StartAchievementsPanel::Init(std::shared_ptr<Special> special) {
    if (auto starter = std::dynamic_pointer_cast<SpecialStartAchievements>(special))
        m_special = std::move(starter);
}

void StartAchievementsPanel::Init() {
    if (!m_special) return;
    // Sorting works on a copy, so the offer's own list keeps its order.
    std::vector<std::shared_ptr<Achievement>> tasks = m_special->achievements;
    Sort(tasks);
    Transform* parent =
        dailyAchievemntPanelProto ? dailyAchievemntPanelProto->transform()->parent() : nullptr;
    if (slotFactory && parent) {
        for (const auto& task : tasks) {
            StartAchievementsPanelSlot* slot = slotFactory(parent);
            // The callback holds a bare pointer to the panel, so the slots must not outlive it;
            // Dispose destroys them.
            slot->Init(task, [this] { UpdatePanels(); });
            slot->gameObject()->SetActive(true);
            m_content.emplace_back(slot);
        }
    }
    if (dailyAchievemntPanelProto) dailyAchievemntPanelProto->gameObject()->SetActive(false);
    m_countdown = StartCoroutine(Countdown());
}

Routine StartAchievementsPanel::Countdown() {
    // The loop has no end of its own, so Dispose has to stop it.
    for (;;) {
        if (timer && m_special) timer->text = "Event will end in: " + CountdownText(m_special->timeLeft());
        co_await Wait::Realtime(1.0);
    }
}

void StartAchievementsPanel::UpdatePanels() {
    std::vector<std::shared_ptr<Achievement>> tasks;
    for (const auto& slot : m_content)
        if (slot) tasks.push_back(slot->achievement());
    Sort(tasks);
    std::vector<Ref<StartAchievementsPanelSlot>> ordered;
    // Finds each sorted task's slot by comparing pointers; slots that have been destroyed drop out
    // here.
    for (const auto& task : tasks)
        for (const auto& slot : m_content)
            if (slot && slot->achievement() == task) ordered.push_back(slot);
    m_content = std::move(ordered);
    for (const auto& slot : m_content) {
        // Moving each slot to the end in turn leaves the children in the order of m_content.
        slot->transform()->SetAsLastSibling();
        slot->UpdateVisuals();
    }
}

void StartAchievementsPanel::Dispose() {
    if (m_countdown) StopCoroutine(m_countdown);
    m_countdown = {};
    for (const auto& slot : m_content)
        if (slot) Object::Destroy(slot->gameObject());
    m_content.clear();
}

} // namespace Grimward
