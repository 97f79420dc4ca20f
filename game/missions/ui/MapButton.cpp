#include "game/missions/ui/MapButton.h"
#include "game/app/GameState.h"
#include "game/app/UI.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/activities/MainDailyActivity.h"
#include "game/missions/activities/MapActivity.h"
#include "game/ui/ButtonReaction.h"
#include "game/ui/ShortMessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Grimward {

std::string MapButton::LockedMessage(int act, int level) {
    return "QUARANTINE. Entrance prohibited. Complete Act " + std::to_string(act) + " Level " +
           std::to_string(level) + " to unlock.";
}

void MapButton::Init(std::shared_ptr<MapActivity> activity) {
    mapActivity = std::move(activity);
    if (mapActivity) levelUnlocked = mapActivity->unlockedLevel;
    UpdateVisuals();
}

bool MapButton::locked() const {
    if (mapActivity) return mapActivity->locked;
    if (lockedForever()) return true;
    const auto& hub = GameState::Activities;
    const int completed = hub && hub->campaign ? hub->campaign->totalCompletedLevels() : 0;
    return completed < levelUnlocked;
}

void MapButton::OnEnable() {
    UpdateVisuals();
}

void MapButton::UpdateVisuals() {
    if (EventSystem* events = EventSystem::current()) m_pixelDragThreshold = events->pixelDragThreshold;
    const bool isLocked = locked();
    if (lockedGO) lockedGO->SetActive(isLocked);
    if (infoGO) infoGO->SetActive(!isLocked);
    if (!isLocked && description && mapActivity) description->text = mapActivity->mapDescription();
    if (cg) cg->alpha = available ? 1.0f : kDisabledAlpha;
}

void MapButton::ButtonEnabled(bool value) {
    m_enabled = value;
}

void MapButton::Highlight() {
    if (highlight) highlight->SetActive(true);
}

void MapButton::OnPointerDown(PointerEventData& e) {
    m_touchPosition = e.position;
}

void MapButton::OnPointerUp(PointerEventData& e) {
    if (!m_enabled || !available) return;
    if ((e.position - m_touchPosition).magnitude() < float(m_pixelDragThreshold)) Press();
}

void MapButton::Press() {
    if (!isActiveAndEnabled()) return;
    if (buttonReaction) buttonReaction->Play(0);
    if (highlight) highlight->SetActive(false);
    ShortMessagePopup* message = UI::ShortMessage.get();
    if (lockedForever()) {
        if (message) message->Show(kLockedForever, ZVMessageType::Warning);
    } else if (!locked()) {
        if (auto tutorialTap = std::move(onTutorialTap)) {
            onTutorialTap = nullptr;
            tutorialTap();
        } else {
            onClick.Invoke();
        }
    } else {
        int act = 0, level = 0;
        if (const auto& hub = GameState::Activities; hub && hub->campaign)
            hub->campaign->ActLevelFromAbsoluteLevel(levelUnlocked, act, level);
        if (message) message->Show(LockedMessage(act, level), ZVMessageType::Warning);
    }
}

} // namespace Grimward
