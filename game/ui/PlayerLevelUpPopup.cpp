/*
 * Activates the popup and writes the profile's current level, so the level must already be raised
 * when Show is called.
 */
#include "game/ui/PlayerLevelUpPopup.h"
#include "game/app/GameState.h"
#include "game/foundation/Profile.h"

#include "engine/core/GameObject.h"

#include <string>

namespace Grimward {

void PlayerLevelUpPopup::Show() {
    gameObject()->SetActive(true);
    if (levelLabel && GameState::profile)
        levelLabel->text = "New Level: " + std::to_string(GameState::profile->level());
}

} // namespace Grimward
