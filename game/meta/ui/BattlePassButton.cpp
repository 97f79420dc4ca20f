#include "game/meta/ui/BattlePassButton.h"
#include "game/app/GameState.h"
#include "game/meta/BattlepassManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace Grimward {

std::string BattlePassButton::TierText(int tier) {
    char text[16];
    std::snprintf(text, sizeof text, "TIER %02d", tier);
    return text;
}

void BattlePassButton::Awake() {
    pass = GameState::Battlepass;
}

void BattlePassButton::OnEnable() {
    if (!pass) pass = GameState::Battlepass;
    if (!pass) return;
    if (tierCounter) tierCounter->text = TierText(pass->currentTier());
    if (progress) progress->SetValueWithoutNotify(pass->currentTierProgress());
    if (pointsCounter)
        pointsCounter->text = "<color=white>" + std::to_string(pass->currentTierPoints()) + "</color>/" +
                              std::to_string(pass->passPointsPerTier);
    if (ClaimButton) ClaimButton->SetActive(pass->rewardAvailable());
}

} // namespace Grimward
