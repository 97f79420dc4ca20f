/*
 * Copies the profile's rank into the widgets each time the object is enabled. Without a profile or
 * rank, the widgets keep what they last showed.
 */
#include "game/ui/RankUI.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"
#include "game/foundation/Rank.h"
#include "game/ui/SpriteManager.h"

#include <algorithm>

namespace Grimward {

void RankUI::Refresh() {
    m_rank = GameState::profile ? GameState::profile->rank : nullptr;
    if (!m_rank) return;
    if (rank) rank->text = m_rank->name();
    if (progress) progress->SetValue(std::clamp(m_rank->nextRankProgress(), 0.0f, 1.0f));
    if (image) image->sprite = SpriteManager::GetRankSprite(m_rank->currentRank().spriteId);
}

} // namespace Grimward
