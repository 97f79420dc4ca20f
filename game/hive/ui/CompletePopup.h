#pragma once
#include "game/Prelude.h"
#include "game/foundation/ResolvedReward.h"
#include "game/ui/PopupBase.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
}

namespace Grimward {

class ItemsListUI;
class RankUpdater;

// Closes a finished run: the experience bar first, then the reward list and the continue buttons.
class CompletePopup : public PopupBase {
public:
    Ref<GameObject> ItemsAndContinue;
    Ref<ItemsListUI> itemsListUI;
    Ref<RankUpdater> rankUpdater;
    std::shared_ptr<AudioClip> onOpenAudio;
    // Run once after the reward list is shown, then cleared.
    std::function<void()> onAnimationEnd;

    void Init(ResolvedReward reward, int xpGained);
    void Dispose() override;
    const ResolvedReward& reward() const { return m_reward; }

private:
    void OnXpUpdateEnd();

    ResolvedReward m_reward;
};

} // namespace Grimward
