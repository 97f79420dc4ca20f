/*
 * Shows a run's result in two stages: Init starts the experience update with the reward list
 * hidden, and its end reveals the list and fires the one-time callback.
 */
#include "game/hive/ui/CompletePopup.h"
#include "game/render/AudioManager.h"
#include "game/ui/ItemsListUI.h"
#include "game/ui/RankUpdater.h"

#include "engine/core/GameObject.h"

namespace Grimward {

void CompletePopup::Init(ResolvedReward reward, int xpGained) {
    // Stored first, because without a rankUpdater OnXpUpdateEnd reads it before Init returns.
    m_reward = std::move(reward);
    gameObject()->SetActive(true);
    if (ItemsAndContinue) ItemsAndContinue->SetActive(false);
    if (rankUpdater)
        rankUpdater->Init(xpGained, [this] { OnXpUpdateEnd(); });
    else
        OnXpUpdateEnd();
    if (onOpenAudio) AudioManager::PlayOneShot(onOpenAudio, 1);
}

void CompletePopup::OnXpUpdateEnd() {
    if (ItemsAndContinue) ItemsAndContinue->SetActive(true);
    if (itemsListUI) itemsListUI->Init(m_reward);
    if (onAnimationEnd) {
        // Emptied before the call, so a callback that sets a new onAnimationEnd does not have it
        // wiped.
        auto action = std::move(onAnimationEnd);
        onAnimationEnd = nullptr;
        action();
    }
}

void CompletePopup::Dispose() {
    if (itemsListUI) itemsListUI->Dispose();
}

} // namespace Grimward
