/*
 * Shows one task as a row and lets the player act on it. Init binds the task and wires both
 * buttons, then UpdateVisuals redraws everything from the task's current state, so it has to run
 * again whenever that state changes. Claim collects the reward, tells the owner through the
 * callback and redraws; Advance just passes the tap on to the task.
 */
#include "game/meta/ui/AchievementPanel.h"
#include "game/foundation/ExtMethods.h"
#include "game/meta/Achievement.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ItemsPopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {

void SetShown(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

} // namespace

void AchievementPanel::Init(std::shared_ptr<Achievement> achievement, std::function<void()> onRewardClaimed) {
    m_achievement = std::move(achievement);
    m_onRewardClaimed = std::move(onRewardClaimed);
    // Each handler is removed before it is added, so a second Init on the same row does not make
    // one tap count twice.
    if (advanceButton) {
        advanceButton->onClick.Remove(this, &AchievementPanel::Advance);
        advanceButton->onClick.Add(this, &AchievementPanel::Advance);
    }
    if (claimButton) {
        claimButton->onClick.Remove(this, &AchievementPanel::Claim);
        claimButton->onClick.Add(this, &AchievementPanel::Claim);
    }
    // Read before UpdateVisuals, which fades the label of a finished task.
    if (description) m_descColor = description->color;
    UpdateVisuals();
}

void AchievementPanel::UpdateVisuals() {
    if (!m_achievement) return;
    const Achievement& task = *m_achievement;
    if (description) description->text = task.description();
    if (task.finished) {
        SetShown(progress.get(), false);
        if (progressSlider) progressSlider->SetValueWithoutNotify(0);
        SetShown(claimButton.get(), false);
        SetShown(advanceButton.get(), false);
        SetShown(reward.get(), false);
        if (description) description->color = ExtMethods::Fade(m_descColor, 0.5f);
        return;
    }
    SetShown(progress.get(), true);
    SetShown(reward.get(), true);
    if (description) description->color = m_descColor;
    const int counter = task.counter(), target = task.targetCount();
    if (progress)
        progress->text = "<color=white>" + ExtMethods::ToShortString(counter) + "</color>/" +
                         ExtMethods::ToShortString(target);
    // A target of zero gives an empty bar instead of a division by zero; 3 of 12 gives 0.25.
    if (progressSlider)
        progressSlider->SetValueWithoutNotify(target > 0 ? float(counter) / float(target) : 0.0f);
    if (reward) reward->Init(task.reward(), nullptr);
    // A claimable task hides the go-to, because both buttons occupy the same place in the row.
    const bool claimable = task.achievementUnlocked();
    SetShown(claimButton.get(), claimable);
    if (claimable) {
        SetShown(advanceButton.get(), false);
    } else if (task.actionDefined()) {
        SetShown(advanceButton.get(), true);
        // A go-to whose screen this build lacks shows, but cannot be followed.
        if (advanceButton) advanceButton->SetInteractable(task.actionAvailable());
    }
}

void AchievementPanel::Advance() {
    if (m_achievement) m_achievement->OpenActivity();
}

void AchievementPanel::Claim() {
    // Checked again at the tap, so a button left showing after the state changed pays nothing.
    if (!m_achievement || !m_achievement->achievementUnlocked()) return;
    const Item paid = m_achievement->ClaimReward();
    if (UI::ItemsPopup) UI::ItemsPopup->Show(paid);
    // Done before the callback, which may put all the rows in a new order.
    if (m_achievement->finished) transform()->SetAsLastSibling();
    if (m_onRewardClaimed) m_onRewardClaimed();
    UpdateVisuals();
}

} // namespace Grimward
