/*
 * Keeps a level tab's look in step with its level's status and its toggle. A tap reaches
 * OnValueChanged, which reports the level to the callback given to Init and then redraws; SetIsOn
 * changes the selection from code without reporting it. UpdateVisuals derives everything from
 * state(), so no separate visual state is stored.
 */
#include "game/missions/ui/LevelToggle.h"
#include "game/missions/Level.h"
#include "game/missions/activities/LevelManager.h"
#include "game/ui/PinUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Grimward {

namespace {
void Show(const Ref<GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
// Components are hidden through their whole GameObject, and unset references are skipped, so a tab
// may lack some parts.
template <class G> void Show(const Ref<G>& g, bool state) {
    if (g) g->gameObject()->SetActive(state);
}
template <class G> void Tint(const Ref<G>& g, const Color& c) {
    if (g) g->color = c;
}
} // namespace

void LevelToggle::Awake() {
    if (toggle) toggle->onValueChanged.Add(this, &LevelToggle::OnValueChanged);
}

void LevelToggle::OnDestroy() {
    if (toggle) toggle->onValueChanged.Remove(this, &LevelToggle::OnValueChanged);
}

void LevelToggle::Init(std::shared_ptr<Level> level, std::function<void(std::shared_ptr<Level>)> callback,
                       Transform* anchor) {
    gameObject()->SetActive(true);
    m_level = std::move(level);
    m_onTapCallback = std::move(callback);
    if (pin) pin->anchor = anchor;
    UpdateVisuals();
}

bool LevelToggle::isOn() const {
    return toggle && toggle->isOn();
}

void LevelToggle::SetIsOn(bool value) {
    // Not notifying keeps a selection made by code from running the tap callback; the redraw must
    // therefore be done by hand.
    if (toggle) toggle->SetIsOnWithoutNotify(value);
    UpdateVisuals();
}

void LevelToggle::OnValueChanged(bool value) {
    // Switching off only redraws, so moving between two tabs reports just the newly chosen level.
    if (value && m_onTapCallback) m_onTapCallback(m_level);
    UpdateVisuals();
}

LevelToggle::ButtonState LevelToggle::state() const {
    // The lock outranks the rest: a selected or completed level on cooldown still reads as Locked,
    // as does a tab with no level.
    if (!m_level || LevelManager::GetLevelStatusInfo(*m_level).status != LevelStatus::Unlocked)
        return ButtonState::Locked;
    if (isOn()) return ButtonState::Selected;
    return m_level->isCompleted() ? ButtonState::Completed : ButtonState::Unlocked;
}

void LevelToggle::UpdateVisuals() {
    // Each case sets the visibility of the same four parts, so nothing lingers from the previous
    // state; hidden parts are left untinted.
    switch (state()) {
    case ButtonState::Unlocked:
    case ButtonState::Completed:
        Show(innerCircle, false);
        Show(lockIcon, false);
        Show(glow, false);
        Show(label, true);
        Tint(outerRing, normalColor);
        Tint(label, normalColor);
        Tint(highlight, normalColor);
        break;
    case ButtonState::Locked:
        Show(innerCircle, true);
        Show(lockIcon, true);
        Show(glow, false);
        Show(label, false);
        Tint(outerRing, lockedColor);
        Tint(innerCircle, lockedColor);
        Tint(highlight, lockedColor);
        break;
    case ButtonState::Selected:
        Show(innerCircle, true);
        Show(glow, true);
        Show(label, true);
        Show(lockIcon, false);
        Tint(outerRing, normalColor);
        Tint(innerCircle, normalColor);
        Tint(highlight, normalColor);
        Tint(label, selectedLabelColor);
        break;
    }
}

} // namespace Grimward
