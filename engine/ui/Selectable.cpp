/*
 * Turns pointer, selection and permission changes into the visual state of a control, and builds
 * buttons, toggles and exclusive toggle groups on top. Event handlers set a flag and call
 * EvaluateAndTransition, which derives one state from the flags and hands it to DoStateTransition
 * to fade the target graphic. Enabled controls sit in a shared static list, joined in OnEnable and
 * left in OnDisable. A toggle and its group call each other: Toggle::Set updates its own value
 * first, then the group switches the others off through the same Set.
 */
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include <algorithm>

namespace engine {

namespace {
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> s;
    return s;
}
} // namespace

// Hands out the live list, so enabling or disabling a control while iterating over it invalidates
// the iteration; copy it first if that can happen.
const std::vector<Selectable*>& Selectable::allSelectables() {
    return All();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    All().push_back(this);
    // Taken as the baseline for OnCanvasPoll, so the first poll reacts to a real change and not to
    // a stale value.
    m_lastGroupAllows = CanvasGroup::GroupsAllowInteraction(gameObject());
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    auto& a = All();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
    m_pointerDown = m_pointerInside = false;
    // Calls DoStateTransition directly because EvaluateAndTransition does nothing for a control
    // that is not active and enabled. The tint is reset without a fade.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnCanvasPoll() {
    const bool allows = CanvasGroup::GroupsAllowInteraction(gameObject());
    // Acting on a difference alone keeps repeated polls from restarting the colour fade.
    if (allows != m_lastGroupAllows) {
        m_lastGroupAllows = allows;
        EvaluateAndTransition(false);
    }
}

void Selectable::SetInteractable(bool v) {
    if (v == m_interactable) return;
    m_interactable = v;
    // The selection is dropped after m_interactable is cleared, so a state evaluated during the
    // deselection already comes out as Disabled.
    if (!v && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order of the tests is the priority. A press dragged off the control stops being Pressed and
// falls back to Selected or Normal, and returns to Pressed if the pointer comes back before
// release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha as well as the colour channels: with 0.5, the default disabled
    // alpha of 0.502 becomes 0.251.
    targetGraphic->CrossFadeColor(Color(c.r * m, c.g * m, c.b * m, c.a * m),
                                  instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable() && EventSystem::current())
        EventSystem::current()->SetSelectedGameObject(gameObject());
    // Recorded even when the control is not interactable, so one that becomes interactable during
    // the press shows as Pressed at its next evaluation.
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    m_selected = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    m_selected = false;
    EvaluateAndTransition(false);
}

// --- Button -------------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// --- Toggle -------------------------------------------------------------------------------------

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (m_group) m_group->RegisterToggle(this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (m_group) m_group->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (m_group) m_group->UnregisterToggle(this);
    m_group = g;
    // A disabled toggle just stores the group and registers later in OnEnable. Registration comes
    // before the notification so that AnyTogglesOn counts this toggle while the others are
    // switched off.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (m_isOn == value) return;
    m_isOn = value;
    if (m_group && m_group->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switching off the last active toggle of a group without allowSwitchOff is reverted here.
        // m_isOn is already false when AnyTogglesOn runs, so the toggle does not count itself; it
        // is then set back to true, and with notify set, onValueChanged reports true.
        if (m_isOn || (!m_group->AnyTogglesOn() && !m_group->allowSwitchOff)) {
            m_isOn = true;
            m_group->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::PlayEffect() {
    if (graphic) graphic->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

// --- ToggleGroup --------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (const auto& r : m_toggles)
        if (r.get() == t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also drops references that have become null, not just the given toggle.
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates over a copy because callbacks fired by SetIsOn may register or unregister toggles.
    // The notifying toggle is already on, so the others pass the last-toggle check in Toggle::Set
    // and stay off.
    for (const auto& r : std::vector<Ref<Toggle>>(m_toggles)) {
        Toggle* t = r.get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : m_toggles)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the duration of the loop, otherwise Toggle::Set would turn the last active toggle
    // back on. Callbacks fired from the loop see the temporary value.
    allowSwitchOff = true;
    for (const auto& r : std::vector<Ref<Toggle>>(m_toggles))
        if (Toggle* t = r.get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

// Repairs both rules in registration order: with none on, the first toggle is switched on; with
// toggles 2, 4 and 5 on, 2 stays on and the other two are switched off.
void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !m_toggles.empty() && m_toggles.front())
        m_toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

} // namespace engine
