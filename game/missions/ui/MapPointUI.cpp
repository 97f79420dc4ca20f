/*
 * Binds a pin to a map point and answers taps on it. Init looks up the point's collection, then
 * takes either the collection path or the single-level path, and leaves behind the collection,
 * level and unlocked flag. OnTap works from that stored state, so Init has to run again after
 * progress changes for the lock to follow.
 */
#include "game/missions/ui/MapPointUI.h"
#include "game/app/GameState.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/ui/GlobalMapScreen.h"
#include "game/ui/PinUI.h"
#include "game/ui/ShortMessagePopup.h"
#include "game/ui/SpriteManager.h"
#include "game/app/UI.h"
#include "game/ui/UIText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Grimward {

void MapPointUI::SetLook(bool opaque, bool showDifficulty) {
    if (cg) cg->alpha = opaque ? 1.0f : kLockedAlpha;
    if (difficulty) difficulty->gameObject()->SetActive(showDifficulty);
}

void MapPointUI::Init(MapPoint* point) {
    // Old state is cleared first, so a pin that is bound again and leaves early below stays locked
    // and keeps no earlier level.
    mapPoint = point;
    m_lc = nullptr;
    m_level = nullptr;
    m_unlocked = false;
    if (!point) return;
    // The anchor is set before the lookup, so the pin follows its point even when the collection
    // is not found.
    if (pin) pin->anchor = point->transform();
    if (GameState::Activities)
        for (const auto& collection : GameState::Activities->levelCollections)
            if (collection && collection->Id == point->levelCollectionId) {
                m_lc = collection;
                break;
            }
    if (!m_lc) {
        Debug::LogError(std::string(GlobalMapScreen::kCollectionNotFound) +
                        ToString(point->levelCollectionId));
        return;
    }
    if (point->levelId < 0) {
        if (title) title->text = ToUpper(m_lc->name);
        if (progress) progress->SetValue(m_lc->completedRate());
        m_unlocked = m_lc->unlocked();
        m_level = m_lc->GetFirstUnfinishedLevel();
        if (m_level) {
            if (difficulty) difficulty->sprite = SpriteManager::GetDifficultySprite(m_level->GetDifficulty());
        } else {
            // An unlocked collection with no unfinished level is still drawn at the locked alpha,
            // without a difficulty icon.
            m_unlocked = false;
        }
        SetLook(m_unlocked, m_unlocked);
        return;
    }
    // The index is checked first: with 5 levels, levelId 5 leaves m_level null.
    if (point->levelId < m_lc->levelsCount()) m_level = (*m_lc)[point->levelId];
    if (!m_level) return;
    if (title) title->text = ToUpper(m_level->name);
    m_unlocked = LevelManager::GetLevelStatusInfo(*m_level).status == LevelStatus::Unlocked;
    if (m_level->isCompleted()) {
        if (completed) completed->gameObject()->SetActive(true);
        // A completed level is drawn opaque whatever its lock status, and its difficulty is
        // hidden.
        SetLook(true, false);
        return;
    }
    if (completed) completed->gameObject()->SetActive(false);
    if (m_unlocked && difficulty)
        difficulty->sprite = SpriteManager::GetDifficultySprite(m_level->GetDifficulty());
    SetLook(m_unlocked, m_unlocked);
}

void MapPointUI::OnTap() {
    ShortMessagePopup* message = UI::ShortMessage.get();
    const bool levelPin = mapPoint && mapPoint->levelId >= 0;
    // A pin whose collection or level was not found opens nothing.
    if (!m_lc || (levelPin && !m_level)) {
        if (message) message->Show(kLevelLocked, ZVMessageType::Warning);
        return;
    }
    // Completion is tested before the lock, because a completed level may not have the Unlocked
    // status and would then get the wrong message.
    if (levelPin && m_level->isCompleted()) {
        if (message) message->Show(kCantReplay, ZVMessageType::Warning);
        return;
    }
    if (!m_unlocked) {
        if (message) message->Show(kLevelLocked, ZVMessageType::Warning);
        return;
    }
    if (!mapScreen) return;
    if (levelPin || m_lc->isAllLevelsCompleted())
        mapScreen->ShowMapPointInfo(m_level);
    else
        mapScreen->ShowMapPointInfo(m_lc);
}

} // namespace Grimward
