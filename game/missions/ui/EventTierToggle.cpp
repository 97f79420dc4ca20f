/*
 * Draws one tier from its level's status and reports when the player selects it. Init stores the
 * level and callback, the UI toggle's change event leads to OnTap, and both end in UpdateVisuals,
 * which works out the whole look anew. That redraw also records the shared lastAvailable, from
 * which EventScreenOld picks its starting tier.
 */
#include "game/missions/ui/EventTierToggle.h"

#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/missions/LevelStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace Grimward {

namespace {
void SetActive(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
} // namespace

void EventTierToggle::Init(std::shared_ptr<Level> level, Callback callback) {
    m_level = std::move(level);
    m_onTapCallback = std::move(callback);
    if (levelName && m_level) {
        std::string name = m_level->name;
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        levelName->text = name;
    }
    UpdateVisuals();
}

bool EventTierToggle::isOn() const {
    return toggle && toggle->isOn();
}

void EventTierToggle::SetIsOn(bool value) {
    if (toggle) toggle->SetIsOn(value);
    // Redrawn here too, because the change event reaches OnTap only after Start has subscribed.
    UpdateVisuals();
}

void EventTierToggle::Start() {
    if (toggle) toggle->onValueChanged.Add(this, &EventTierToggle::OnTap);
}

void EventTierToggle::OnTap(bool state) {
    SetActive(selectedIcon, state);
    // Just the toggle being switched on reports its level; one being switched off only redraws.
    if (state && m_onTapCallback) m_onTapCallback(m_level);
    UpdateVisuals();
}

void EventTierToggle::UpdateVisuals() {
    if (!m_level) return;
    SetActive(stars, m_level->isCompleted());
    const LevelStatusInfo status = LevelManager::GetLevelStatusInfo(*m_level);
    Color color = normalColor;
    // A level with no predecessor counts as having it done, so the first tier is never drawn with
    // the lock.
    const bool previousDone = !m_level->prevLevel || m_level->prevLevel->isCompleted();
    switch (status.status) {
    case LevelStatus::CompletedAndLocked:
        if (toggle) toggle->SetInteractable(false);
        SetActive(lockIcon, false);
        SetActive(checkIcon, true);
        color = completedColor;
        break;
    case LevelStatus::Locked:
        // The lock is drawn only while the previous level is unfinished. If tier 1 is completed
        // and tier 2 is still Locked, tier 2 falls through, stays selectable and counts as
        // available, while its label still gives the status description.
        if (!previousDone) {
            if (toggle) toggle->SetInteractable(false);
            SetActive(lockIcon, true);
            SetActive(checkIcon, false);
            color = lockedColor;
            break;
        }
        [[fallthrough]];
    default:
        if (toggle) toggle->SetInteractable(true);
        SetActive(lockIcon, false);
        SetActive(checkIcon, false);
        color = normalColor;
        lastAvailable = this;
        break;
    }
    // Placed after the switch so that the selected colour replaces whichever state colour was
    // chosen.
    if (isOn()) color = selectedColor;
    if (levelName) levelName->color = color;
    if (levelStatusLabel) levelStatusLabel->text = status.description;
    SetActive(selectedIcon, isOn());
}

} // namespace Grimward
