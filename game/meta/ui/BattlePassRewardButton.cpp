/*
 * Holds one reward tile's state and forwards taps to the handler given to Init. Init hides both
 * marks, after which the owner picks one state: unavailable, claimable or claimed.
 */
#include "game/meta/ui/BattlePassRewardButton.h"
#include "game/ui/ItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Grimward {

void BattlePassRewardButton::Init(const Item& reward, std::function<void(BattlePassRewardButton*)> onTap) {
    item = reward;
    m_onTap = std::move(onTap);
    if (itemUI) itemUI->Init(item, nullptr);
    if (claimedIcon) claimedIcon->gameObject()->SetActive(false);
    if (claimButton) claimButton->SetActive(false);
}

// Destroys both marks instead of hiding them, so this tile cannot become claimable later; that
// takes a newly built tile.
void BattlePassRewardButton::ToUnavailableReward() {
    if (claimedIcon) Object::Destroy(claimedIcon->gameObject());
    if (claimButton) Object::Destroy(claimButton.get());
}

void BattlePassRewardButton::ToClaimedReward() {
    if (bg) bg->color = kClaimedColor;
    if (claimedIcon) claimedIcon->gameObject()->SetActive(true);
    if (claimButton) Object::Destroy(claimButton.get());
}

void BattlePassRewardButton::EnableReward() {
    if (claimButton) claimButton->SetActive(true);
}

void BattlePassRewardButton::OnTap() {
    if (m_onTap) m_onTap(this);
}

} // namespace Grimward
