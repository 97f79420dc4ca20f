/*
 * Fills one challenge card from its level and starts that challenge on a tap. Init keeps the level
 * and its id; StartMission looks at the level's completed state again at the tap, then passes the
 * id to the challenges activity.
 */
#include "game/missions/ui/ChallengeScreenLevelSlot.h"

#include "game/app/GameState.h"
#include "game/arsenal/RewardContainer.h"
#include "game/missions/activities/ChallengesDailyActivity.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/ItemUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/app/UI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Grimward {

void ChallengeScreenLevelSlot::Init(int tier, int levelId, std::shared_ptr<Level> level) {
    m_levelId = levelId;
    m_level = std::move(level);
    if (tierLabel) tierLabel->text = std::to_string(tier);
    // A missing level counts as not completed: the start label shows and the requirement text is
    // empty.
    const bool completed = m_level && m_level->isCompleted();
    if (reward) {
        if (m_level && m_level->reward && !m_level->reward->reward.empty())
            reward->Init(*m_level->reward->firstItem());
        reward->gameObject()->SetActive(!completed);
    }
    if (requirements) requirements->text = m_level ? m_level->RequredWeaponAsString("lime") : "";
    if (startLabel) startLabel->SetActive(!completed);
    if (completedLabel) completedLabel->SetActive(completed);
}

void ChallengeScreenLevelSlot::StartMission() {
    // Init swaps only what the card displays, so a tap on a completed card still arrives here and
    // gets the message instead.
    if (m_level && m_level->isCompleted()) {
        if (UI::ShortMessage) UI::ShortMessage->Show(kCompletedMessage, ZVMessageType::Normal);
        return;
    }
    if (GameState::Activities) GameState::Activities->challenges->StartMission(m_levelId);
}

} // namespace Grimward
